// What the program does when the engine's process that showed the content
// has died: the view keeps its last pixels and nothing on the page answers
// any more. The view shows the content folder's menu page again, which the
// rules always allow; a flashcard round the dead page had begun is ended
// first, by the end signal the page can no longer send, so that the window
// goes back to its earlier state.
//
// The back end only reports the death (CHtmlView::OnContentProcessTerminated);
// the content view keeps one of these, tells it every navigation it
// decided, and carries out its answer through its own hook.
#pragma once

#include <string>

#include "framework/core/String.h"

// The navigations that recover, in order; endRound is empty when no round is on.
struct RecoveryPages {
  CString endRound;
  CString menuPage;
};

class CContentRecovery {
 public:
  // A navigation the view decided, in the content folder as it was then.
  void NoteNavigation(const std::wstring& url, const CString& contentFolder);

  // The pages for a content folder as it is now: one that can no longer be
  // read (it vanished: empty) is named as it last was, so that the page that
  // cannot be shown is explained with the folder's real name.
  RecoveryPages AfterCrash(const CString& contentFolder) const;

 private:
  bool m_bFlashcardRound = false;
  CString m_lastFolder;
};
