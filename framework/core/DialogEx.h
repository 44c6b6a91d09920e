// CDialogEx: a dialog with a background colour of its own.
#pragma once

#include "framework/core/Dialog.h"

class CDialogEx : public CDialog {
  DECLARE_DYNAMIC(CDialogEx)

 public:
  explicit CDialogEx(UINT nIDTemplate, CWnd* pParent = nullptr);
  ~CDialogEx() override;

  // Paints the dialog's background in this colour and answers its static
  // controls' colour requests with it.
  void SetBackgroundColor(COLORREF color, BOOL bRepaint = TRUE);

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

 private:
  HBRUSH m_brBackground = nullptr;

  DECLARE_MESSAGE_MAP()
};
