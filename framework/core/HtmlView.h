// CHtmlView: a view that hosts a browser control and turns its events into
// overridable hooks.
#pragma once

#include <memory>

#include "framework/core/BrowserHost.h"
#include "framework/core/View.h"

class CHtmlView : public CView, private FxBrowserEvents {
  DECLARE_DYNCREATE(CHtmlView)

 public:
  CHtmlView();
  ~CHtmlView() override;

  // Creates the view's window and the browser control inside it. When the
  // control cannot be created the window is destroyed, the object deletes
  // itself and the result is FALSE: the caller must not touch it again.
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
              CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;

  void Navigate2(LPCTSTR lpszURL, DWORD dwFlags = 0, LPCTSTR lpszTargetFrameName = nullptr,
                 LPCTSTR lpszHeaders = nullptr, LPVOID lpvPostData = nullptr,
                 DWORD dwPostDataLen = 0);

  // Called before every navigation, top-level or in a frame; *pbCancel is FALSE
  // on entry, and TRUE on return cancels the navigation.
  virtual void OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName,
                                 CByteArray& baPostedData, LPCTSTR lpszHeaders, BOOL* pbCancel);
  // Called when a navigation has been committed.
  virtual void OnNavigateComplete2(LPCTSTR strURL);
  // Called when the engine's process that showed the content has died; the
  // view shows nothing live until it navigates again.
  virtual void OnContentProcessTerminated();

  BOOL PreTranslateMessage(void* pPlatformMessage) override;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg void OnSetFocus(CWnd* pOldWnd);

 private:
  void BrowserBeforeNavigate(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName,
                             CByteArray& baPostedData, LPCTSTR lpszHeaders,
                             BOOL* pbCancel) override;
  void BrowserNavigateComplete(LPCTSTR lpszURL) override;
  void BrowserContentProcessTerminated() override;

  std::unique_ptr<FxBrowserHost> m_pBrowser;

  DECLARE_MESSAGE_MAP()
};
