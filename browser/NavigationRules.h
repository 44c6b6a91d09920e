// The navigation rules: which page names in a navigation's URL are signals
// from the content, and whether the navigation may proceed.
#pragma once

#include <string>

#include "framework/core/Platform.h"

enum class NavigationRule {
  BrowserCheck,    // "menu.html": the content checks it runs here; answered with the menu page
  FlashcardStart,  // "contents.html": flashcard mode begins, the window is maximized
  FlashcardEnd,    // "settings.html": flashcard mode ends, the earlier window state returns
  Exit,            // "exit.html": the learner confirms, then the program ends
  Opening,         // "index.html": the start page, allowed once per process
  Menu,            // "menu2.html": the menu page, always allowed
  Refuse,          // any other URL
};

// The rule for a URL: the page names are tried in table order, each matching
// when its leftmost occurrence lies at position 1 or later; the first match
// wins. When the URL lies inside the content folder (in any of the forms the
// engines report: "file://" + the folder, "file:///" + the folder with '/'
// separators and percent-encoding, or the bare path), the search starts after
// the folder, so the folder's own name never counts as a signal.
NavigationRule FindNavigationRule(const std::wstring& url, const std::wstring& contentFolder);

// Where the page-name search starts for url: after the content folder and its
// separator when the URL lies inside the folder, otherwise 0.
size_t ContentFolderPrefixLength(const std::wstring& url, const std::wstring& contentFolder);

// Whether the navigation is refused. Only the opening rule depends on state:
// the start page may load while it has not been opened yet.
bool RuleCancelsNavigation(NavigationRule rule, bool firstOpening);

// How flashcard mode's end brings back the window state recorded at its
// start: minimized again, normal, or left maximized (0: no change).
int FlashcardEndShowCommand(bool wasIconic, bool wasZoomed);

// State kept between calls of the hook.
extern BOOL g_bFirstOpening;  // TRUE until the start page has been matched once
extern BOOL g_bWasIconic;     // the main window was minimized when flashcard mode began
extern BOOL g_bWasZoomed;     // the main window was maximized when flashcard mode began
