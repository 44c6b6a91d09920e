// The content view: the HTML view that fills the main window and in whose
// before-navigation hook the navigation rules run.
#pragma once

#include "browser/ContentHost.h"
#include "browser/ContentRecovery.h"
#include "browser/ContentSignals.h"
#include "framework/core/Framework.h"

class CContentView : public CHtmlView, private ISignalView {
  DECLARE_DYNCREATE(CContentView)

 public:
  CContentView();
  ~CContentView() override;

  // The window the content is shown in, for the signals' actions; set by the
  // main window right after creating the view and before its first
  // navigation. Not owned.
  IContentHost* m_pParentDlg;

  void OnNavigateComplete2(LPCTSTR strURL) override;
  void OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName,
                         CByteArray& baPostedData, LPCTSTR lpszHeaders, BOOL* pbCancel) override;
  void OnContentProcessTerminated() override;

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);

  DECLARE_MESSAGE_MAP()

 private:
  void RepaintNow();
  void RedirectToMenuPage() override;
  void SetSizingBorder(bool present) override;

  CContentSignals m_signals;
  CContentRecovery m_recovery;
};
