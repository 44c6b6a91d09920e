#include "framework/core/HtmlView.h"

#include "framework/core/Backend.h"
#include "framework/core/Probe.h"
#include "framework/core/WinApp.h"

IMPLEMENT_DYNCREATE(CHtmlView, CView)

BEGIN_MESSAGE_MAP(CHtmlView, CView)
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CHtmlView::CHtmlView() = default;
CHtmlView::~CHtmlView() = default;

BOOL CHtmlView::PreCreateWindow(CREATESTRUCT& cs) {
  // The control covers the view; the view never paints over it.
  cs.style |= WS_CLIPCHILDREN;
  // The page is the one thing in its window that takes keys: as a tab stop
  // the view is where a dialog's keyboard focus goes first and comes back to
  // (after a restore, after a box closes), and it hands the focus on to the page.
  cs.style |= WS_TABSTOP;
  return CView::PreCreateWindow(cs);
}

BOOL CHtmlView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                       const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  if (!CView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext))
    return FALSE;

  AfxEnableControlContainer();
  RECT client;
  GetClientRect(&client);
  m_pBrowser = FxCreateBrowserHost(this, *this, client);
  if (!m_pBrowser) {
    DestroyWindow();  // deletes this object
    return FALSE;
  }
  return TRUE;
}

void CHtmlView::OnDestroy() {
  // Release the control while its parent window still exists, and before it
  // can report anything to a view that is going away.
  m_pBrowser.reset();
  CView::OnDestroy();
}

void CHtmlView::OnSetFocus(CWnd* pOldWnd) {
  CView::OnSetFocus(pOldWnd);
  if (m_pBrowser) m_pBrowser->Focus();
}

void CHtmlView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  if (!m_pBrowser) return;
  // The control is grown by its sunken edge on every side, so its border lies
  // outside the view and is never seen.
  RECT client;
  GetClientRect(&client);
  const int edgeX = GetSystemMetrics(SM_CXEDGE);
  const int edgeY = GetSystemMetrics(SM_CYEDGE);
  const RECT bounds = {client.left - edgeX, client.top - edgeY, client.right + edgeX,
                       client.bottom + edgeY};
  m_pBrowser->SetBounds(bounds);
}

void CHtmlView::Navigate2(LPCTSTR lpszURL, DWORD dwFlags, LPCTSTR lpszTargetFrameName,
                          LPCTSTR lpszHeaders, LPVOID lpvPostData, DWORD dwPostDataLen) {
  if (m_pBrowser)
    m_pBrowser->Navigate(lpszURL, dwFlags, lpszTargetFrameName, lpszHeaders, lpvPostData,
                         dwPostDataLen);
}

BOOL CHtmlView::PreTranslateMessage(void* pPlatformMessage) {
  if (m_pBrowser && m_pBrowser->TranslateAccelerator(pPlatformMessage)) return TRUE;
  return CView::PreTranslateMessage(pPlatformMessage);
}

void CHtmlView::OnBeforeNavigate2(LPCTSTR, DWORD, LPCTSTR, CByteArray&, LPCTSTR, BOOL*) {}

void CHtmlView::OnNavigateComplete2(LPCTSTR) {}

void CHtmlView::BrowserBeforeNavigate(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName,
                                      CByteArray& baPostedData, LPCTSTR lpszHeaders,
                                      BOOL* pbCancel) {
  OnBeforeNavigate2(lpszURL, nFlags, lpszTargetFrameName, baPostedData, lpszHeaders, pbCancel);
  FxProbeLog("before-navigate cancel=%d %s", *pbCancel ? 1 : 0, FxProbeText(lpszURL).c_str());
}

void CHtmlView::BrowserNavigateComplete(LPCTSTR lpszURL) { OnNavigateComplete2(lpszURL); }

void CHtmlView::OnContentProcessTerminated() {}

void CHtmlView::BrowserContentProcessTerminated() { OnContentProcessTerminated(); }
