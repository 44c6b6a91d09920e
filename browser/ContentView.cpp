#include "browser/ContentView.h"

#include "browser/ContentFolder.h"

IMPLEMENT_DYNCREATE(CContentView, CHtmlView)

BEGIN_MESSAGE_MAP(CContentView, CHtmlView)
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CContentView::CContentView() : m_pParentDlg(nullptr) {}

CContentView::~CContentView() = default;

void CContentView::RepaintNow() {
  InvalidateRect(nullptr, TRUE);
  UpdateWindow();
}

void CContentView::OnSize(UINT nType, int cx, int cy) {
  CHtmlView::OnSize(nType, cx, cy);
  RepaintNow();
}

// The browser control covers the whole view; erasing under it would only flicker.
BOOL CContentView::OnEraseBkgnd(CDC*) { return TRUE; }

void CContentView::OnNavigateComplete2(LPCTSTR strURL) {
  RepaintNow();
  CHtmlView::OnNavigateComplete2(strURL);
}

// Every navigation passes through here. The signals may start another
// navigation or run a modal box, both of which re-enter this hook.
void CContentView::OnBeforeNavigate2(LPCTSTR lpszURL, DWORD, LPCTSTR, CByteArray&, LPCTSTR,
                                     BOOL* pbCancel) {
  const CString strURL(lpszURL);
  const CString folder = GetContentFolder();
  m_recovery.NoteNavigation(strURL.str(), folder);
  m_signals.OnBeforeNavigate(strURL.str(), ContentFolderSpellings(folder), *this, *m_pParentDlg, pbCancel);
  RepaintNow();
}

// The page is gone with its process: the recovery's pages pass this view's
// own hook, so the rules end a flashcard round as the page's signal would.
void CContentView::OnContentProcessTerminated() {
  const RecoveryPages pages = m_recovery.AfterCrash(GetContentFolder());
  if (!pages.endRound.IsEmpty()) {
    CByteArray postedData;
    BOOL cancel = FALSE;
    OnBeforeNavigate2(pages.endRound, 0, nullptr, postedData, nullptr, &cancel);
  }
  Navigate2(pages.menuPage, 0, nullptr, nullptr, nullptr, 0);
}

// The content asked whether it runs in its own browser: the answer is the menu
// page of the content folder as it is now.
void CContentView::RedirectToMenuPage() {
  Navigate2(BuildPageUrl(GetContentFolder(), kMenuPage), 0, nullptr, nullptr, nullptr, 0);
}

// The bit alone, with no frame change: it shows once the main window's
// layout next sizes the view.
void CContentView::SetSizingBorder(bool present) {
  if (present)
    ModifyStyle(0, WS_THICKFRAME);
  else
    ModifyStyle(WS_THICKFRAME, 0);
}
