// CDialog: a window built from a dialog template and run modally.
//
// DoModal creates the window from the template, disables its owner, runs the
// modal loop until EndDialog is called (the loop ends only after the handler
// that called EndDialog has returned) and destroys the window again.
#pragma once

#include "framework/core/Wnd.h"

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
      : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
};

// Binds a dialog's child control to a CWnd object (once).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // Runs the dialog; the result is what EndDialog was given, or -1 when the
  // dialog could not be created.
  virtual INT_PTR DoModal();
  void EndDialog(int nResult);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

  UINT GetTemplateId() const { return m_nIDTemplate; }
  bool ContinueModal() const { return m_bContinueModal; }

 protected:
  virtual void DoDataExchange(CDataExchange* pDX);
  afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
  afx_msg void OnOkCommand() { OnOK(); }
  afx_msg void OnCancelCommand() { OnCancel(); }

  UINT m_nIDTemplate;
  CWnd* m_pParentWnd;

 private:
  bool m_bContinueModal = false;
  int m_nModalResult = -1;

  DECLARE_MESSAGE_MAP()
};

