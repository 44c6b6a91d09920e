// The navigation hook's logic apart from any window: the rule a navigation's
// URL names, whether it may proceed, and what its signal does to the host
// window and to the view. The content view owns one and feeds it every
// navigation; unit tests feed it sequences with stand-ins for both sides.
#pragma once

#include <string>

#include "browser/ContentHost.h"
#include "browser/NavigationRules.h"
#include "framework/core/Platform.h"

// The view's side of the signals.
class ISignalView {
 public:
  // The content asked whether it runs here: the answer is the menu page.
  virtual void RedirectToMenuPage() = 0;
  // The view's sizing border, taken away in flashcard mode.
  virtual void SetSizingBorder(bool present) = 0;

 protected:
  ~ISignalView() = default;
};

class CContentSignals {
 public:
  // Decides one navigation and carries out its signal. A refused navigation
  // has *pbCancel set to TRUE before the signal's action runs; an allowed
  // one keeps the FALSE it came with. May be re-entered from the host or the
  // view (a redirect's own navigation, a navigation while the exit question
  // is open): nothing is held across those calls but the start page's single
  // opening, which is used up first, and where the exit question stands.
  void OnBeforeNavigate(const std::wstring& url, const std::wstring& contentFolder,
                        ISignalView& view, IContentHost& host, BOOL* pbCancel);
  // The same with every spelling of the folder (its long and short names).
  void OnBeforeNavigate(const std::wstring& url, const FolderSpellings& contentFolder,
                        ISignalView& view, IContentHost& host, BOOL* pbCancel);

 private:
  // The exit question is asked in a modal box, whose message loop lets the
  // page navigate again. A page that asks to exit over and over would
  // otherwise stack up boxes, and a Yes in one of them would wait behind all
  // the others: while the question is open a further exit request is refused
  // without a box, and once the learner has said Yes nothing the page asks
  // for is acted on any more.
  enum class ExitQuestion { NotAsked, Open, Confirmed };

  void AskToExit(IContentHost& host);

  // True until the start page has been matched once: it loads once per process.
  bool m_bFirstOpening = true;
  ExitQuestion m_exitQuestion = ExitQuestion::NotAsked;
};
