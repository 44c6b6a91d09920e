// The content view: the HTML view that fills the main window and in whose
// before-navigation hook the navigation rules run.
#pragma once

#include "framework/core/Framework.h"

class CVelmoraDlg;

class CContentView : public CHtmlView {
  DECLARE_DYNCREATE(CContentView)

 public:
  CContentView();
  ~CContentView() override;

  // The main window, for the navigation rules; set by the main window right
  // after creating the view and before its first navigation. Not owned.
  CVelmoraDlg* m_pParentDlg;

  void OnNavigateComplete2(LPCTSTR strURL) override;
  void OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName,
                         CByteArray& baPostedData, LPCTSTR lpszHeaders, BOOL* pbCancel) override;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

  DECLARE_MESSAGE_MAP()

 private:
  void RepaintNow();
  void RedirectToMenuPage();
  void BeginFlashcardMode();
  void EndFlashcardMode();
  void ConfirmExit();
};
