#include "browser/ContentView.h"

#include "browser/ContentFolder.h"
#include "browser/NavigationRules.h"
#include "ui/VelmoraDlg.h"

namespace {
const TCHAR kExitQuestion[] = _T("ORVANTEL フラッシュカードを終了しますか？");
const TCHAR kExitCaption[] = _T("確認");
}  // namespace

IMPLEMENT_DYNCREATE(CContentView, CHtmlView)

BEGIN_MESSAGE_MAP(CContentView, CHtmlView)
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CContentView::CContentView() : m_pParentDlg(nullptr) {}

CContentView::~CContentView() = default;

BOOL CContentView::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  return CHtmlView::PreCreateWindow(cs);
}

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

void CContentView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CHtmlView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CContentView::OnNavigateComplete2(LPCTSTR strURL) {
  RepaintNow();
  CHtmlView::OnNavigateComplete2(strURL);
}

// Every navigation passes through here. The rules may start another navigation
// or run a modal box, both of which re-enter this hook, so everything an
// invocation needs is kept in locals.
void CContentView::OnBeforeNavigate2(LPCTSTR lpszURL, DWORD, LPCTSTR, CByteArray&, LPCTSTR,
                                     BOOL* pbCancel) {
  const CString strURL(lpszURL);
  const NavigationRule rule = FindNavigationRule(strURL.str(), GetContentFolder().str());

  const bool firstOpening = g_bFirstOpening != FALSE;
  if (rule == NavigationRule::Opening) g_bFirstOpening = FALSE;
  if (RuleCancelsNavigation(rule, firstOpening)) *pbCancel = TRUE;

  switch (rule) {
    case NavigationRule::BrowserCheck:
      RedirectToMenuPage();
      break;
    case NavigationRule::FlashcardStart:
      BeginFlashcardMode();
      break;
    case NavigationRule::FlashcardEnd:
      EndFlashcardMode();
      break;
    case NavigationRule::Exit:
      ConfirmExit();
      break;
    case NavigationRule::Opening:
    case NavigationRule::Menu:
    case NavigationRule::Refuse:
      break;
  }
  RepaintNow();
}

// The content asked whether it runs in its own browser: the answer is the menu
// page of the content folder as it is now.
void CContentView::RedirectToMenuPage() {
  Navigate2(BuildPageUrl(GetContentFolder(), kMenuPage), 0, nullptr, nullptr, nullptr, 0);
}

void CContentView::BeginFlashcardMode() {
  g_bWasIconic = m_pParentDlg->IsIconic();
  g_bWasZoomed = m_pParentDlg->IsZoomed();
  m_pParentDlg->ShowWindow(SW_SHOWMAXIMIZED);
  ModifyStyle(WS_THICKFRAME, 0);
}

void CContentView::EndFlashcardMode() {
  const int showCommand = FlashcardEndShowCommand(g_bWasIconic != FALSE, g_bWasZoomed != FALSE);
  if (showCommand != 0) m_pParentDlg->ShowWindow(showCommand);
  ModifyStyle(0, WS_THICKFRAME);
}

void CContentView::ConfirmExit() {
  if (MessageBox(kExitQuestion, kExitCaption, MB_YESNO | MB_ICONQUESTION) == IDYES)
    m_pParentDlg->EndDialog(0);
}
