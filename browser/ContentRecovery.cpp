/*
 * Records, from each navigation the view decided, whether a flashcard round is on and the last
 * readable content folder. After a crash, that state chooses the pages to load: the end of an open
 * round first, then the menu page.
 */
#include "browser/ContentRecovery.h"

#include "browser/ContentFolder.h"
#include "browser/NavigationRules.h"

// The page whose navigation is the content's signal that flashcard mode
// ends (NavigationRule::FlashcardEnd).
const TCHAR kFlashcardEndPage[] = _T("settings.html");

void CContentRecovery::NoteNavigation(const std::wstring& url, const CString& contentFolder) {
  // An unreadable folder arrives empty, so the last known one is kept instead.
  if (!contentFolder.IsEmpty()) m_lastFolder = contentFolder;
  switch (FindNavigationRule(url, ContentFolderSpellings(m_lastFolder))) {
    case NavigationRule::FlashcardStart:
      m_bFlashcardRound = true;
      break;
    case NavigationRule::FlashcardEnd:
      m_bFlashcardRound = false;
      break;
    default:
      break;
  }
}

RecoveryPages CContentRecovery::AfterCrash(const CString& contentFolder) const {
  const CString folder = contentFolder.IsEmpty() ? m_lastFolder : contentFolder;
  RecoveryPages pages;
  if (m_bFlashcardRound) pages.endRound = BuildPageUrl(folder, kFlashcardEndPage);
  pages.menuPage = BuildPageUrl(folder, kMenuPage);
  return pages;
}
