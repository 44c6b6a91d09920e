// What the program does with a navigation, decided by the program's own rule
// function on the URL the engine reports.
#pragma once

#include <string>

#include "browser/NavigationRules.h"

enum class Outcome {
  Load,            // the page loads
  Refuse,          // nothing happens
  RefuseReopen,    // the start page again: it opens once, at start-up
  MenuAnswer,      // refused, and the program loads the menu page instead
  FlashcardStart,  // refused, and flashcard mode begins
  FlashcardEnd,    // refused, and flashcard mode ends
  ExitPrompt,      // refused, and the learner is asked whether to quit
  NewWindow,       // the engine asks for a new window, which the program never opens
  RunsScript,      // a javascript: URL runs script and navigates nowhere
};

struct Verdict {
  NavigationRule rule = NavigationRule::Refuse;
  Outcome outcome = Outcome::Refuse;
};

// The verdict on url (UTF-8, as the engine reports it) once the program has
// started, that is, after the start page's one opening.
Verdict JudgeNavigation(const std::string& url, const std::wstring& contentFolder);

// Where the program's page-name search starts in url: past the content
// folder when url lies inside it, otherwise 0.
size_t FolderPrefixLength(const std::string& url, const std::wstring& contentFolder);

// The part of url that names a signal page ("menu.html" in
// ".../mainmenu.html"), found by asking the rule function which shortest
// piece of the name still gets the same rule; empty when url gets none.
std::string SignalPageIn(const std::string& folderUrl, const std::string& relativeUrl,
                         const std::wstring& contentFolder);
