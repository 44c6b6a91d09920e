// The About box: the program's icon, name and version.
#pragma once

#include "framework/core/Framework.h"
#include "res/resource.h"

class CAboutDlg : public CDialogEx {
 public:
  CAboutDlg();
  ~CAboutDlg() override;

  enum { IDD = IDD_ABOUTBOX };

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

  DECLARE_MESSAGE_MAP()
};
