/*
 * Decides each navigation by its rule, sets the cancel flag, then runs the rule's action on the
 * view or the host. The start page's single opening and the exit question's state are what keep
 * re-entered calls consistent.
 */
#include "browser/ContentSignals.h"

#include "browser/NavigationRules.h"

void CContentSignals::OnBeforeNavigate(const std::wstring& url, const std::wstring& contentFolder,
                                       ISignalView& view, IContentHost& host, BOOL* pbCancel) {
  OnBeforeNavigate(url, FolderSpellings{contentFolder}, view, host, pbCancel);
}

void CContentSignals::OnBeforeNavigate(const std::wstring& url,
                                       const FolderSpellings& contentFolder, ISignalView& view,
                                       IContentHost& host, BOOL* pbCancel) {
  // The program is ending: the page's last requests go nowhere.
  if (m_exitQuestion == ExitQuestion::Confirmed) {
    *pbCancel = TRUE;
    return;
  }
  const NavigationRule rule = FindNavigationRule(url, contentFolder);
  const bool firstOpening = m_bFirstOpening;
  // Cleared before the cancel decision and the action, so a re-entered navigation finds the
  // opening used up. The saved copy lets this call still decide with it.
  if (rule == NavigationRule::Opening) m_bFirstOpening = false;
  if (RuleCancelsNavigation(rule, firstOpening)) *pbCancel = TRUE;

  switch (rule) {
    case NavigationRule::BrowserCheck:
      view.RedirectToMenuPage();
      break;
    case NavigationRule::FlashcardStart:
      host.BeginFlashcardMode();
      view.SetSizingBorder(false);
      break;
    case NavigationRule::FlashcardEnd:
      host.EndFlashcardMode();
      view.SetSizingBorder(true);
      break;
    case NavigationRule::Exit:
      AskToExit(host);
      break;
    case NavigationRule::Opening:
    case NavigationRule::Menu:
    case NavigationRule::Refuse:
      break;
  }
}

void CContentSignals::AskToExit(IContentHost& host) {
  if (m_exitQuestion != ExitQuestion::NotAsked) return;
  // Marked Open before the modal box, because the box's message loop can re-enter and would
  // otherwise ask again.
  m_exitQuestion = ExitQuestion::Open;
  if (host.ConfirmExit()) {
    m_exitQuestion = ExitQuestion::Confirmed;
    host.EndContent();
  } else {
    // A No lets the page's next exit request ask again.
    m_exitQuestion = ExitQuestion::NotAsked;
  }
}
