// The About box: the program's icon, name and version. Everything it does is
// the dialog's own: the template's controls, OK, Enter, Escape and the close
// box ending it.
#pragma once

#include "framework/core/Framework.h"
#include "res/resource.h"

class CAboutDlg : public CDialogEx {
 public:
  CAboutDlg();

  enum { IDD = IDD_ABOUTBOX };
};
