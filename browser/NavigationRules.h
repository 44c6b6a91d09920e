// The navigation rules: which page names in a navigation's URL are signals
// from the content, and whether the navigation may proceed.
#pragma once

#include <string>
#include <vector>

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

// How the content folder's own name is compared with the URL: as the file
// system compares names. Page names are always compared exactly.
enum class FolderNameCase { Exact, Ignored };
constexpr FolderNameCase kPlatformFolderNameCase =
    kFxFileNamesIgnoreCase ? FolderNameCase::Ignored : FolderNameCase::Exact;

// The rule for a URL: the page names are tried in table order, each matching
// when its leftmost occurrence lies at position 1 or later; the first match
// wins. When the URL lies inside the content folder the search starts after
// the folder, so the folder's own name never counts as a signal.
//
// The folder is recognised in every form the engines report it in: "file://"
// and the folder as the program wrote it, "file:///" and the folder with '/'
// separators and percent-encoded UTF-8, the bare path, and for a folder on a
// network share "file://server/share/..." and "\\server\share\...". Windows
// also reads "file:///C|/..." (the old drive form) and "file://localhost/...".
// Characters outside the Basic Multilingual Plane may come as UTF-16
// surrogate pairs. Units U+DC80..U+DCFF of the folder stand for file-name
// bytes that are not UTF-8 (0x80..0xFF), as the GTK back end reports them.
NavigationRule FindNavigationRule(const std::wstring& url, const std::wstring& contentFolder,
                                  FolderNameCase folderCase = kPlatformFolderNameCase);

// The spellings of one folder that the file system takes for the same
// folder, such as a Windows folder's long and 8.3 short names: the URL lies
// inside the folder when it lies inside any of them.
using FolderSpellings = std::vector<std::wstring>;
NavigationRule FindNavigationRule(const std::wstring& url, const FolderSpellings& contentFolder,
                                  FolderNameCase folderCase = kPlatformFolderNameCase);

// Where the page-name search starts for url: after the content folder and its
// separators when the URL lies inside the folder, otherwise 0.
size_t ContentFolderPrefixLength(const std::wstring& url, const std::wstring& contentFolder,
                                 FolderNameCase folderCase = kPlatformFolderNameCase);
size_t ContentFolderPrefixLength(const std::wstring& url, const FolderSpellings& contentFolder,
                                 FolderNameCase folderCase = kPlatformFolderNameCase);

// Whether the navigation is refused. Only the opening rule depends on state:
// the start page may load while it has not been opened yet.
bool RuleCancelsNavigation(NavigationRule rule, bool firstOpening);

// How flashcard mode's end brings back the window state recorded at its
// start: minimized again, normal, or left maximized (0: no change).
int FlashcardEndShowCommand(bool wasIconic, bool wasZoomed);
