#include <gtest/gtest.h>

#include "checker/NavigationVerdict.h"

namespace {

// A folder whose own name holds a signal page's name: it must never count.
const wchar_t kFolder[] = L"/home/learner/menu.html decks/漢字";
const char kFolderUrl[] = "file:///home/learner/menu.html%20decks/%E6%BC%A2%E5%AD%97/";

Outcome OutcomeOf(const std::string& relativeUrl) {
  return JudgeNavigation(kFolderUrl + relativeUrl, kFolder).outcome;
}

TEST(JudgeNavigation, NamesWhatTheProgramDoesOnceItRuns) {
  EXPECT_EQ(OutcomeOf("menu2.html"), Outcome::Load);
  EXPECT_EQ(OutcomeOf("menu2.html#cards"), Outcome::Load);
  // The start page opened at start-up; it never loads again.
  EXPECT_EQ(OutcomeOf("index.html"), Outcome::RefuseReopen);
  EXPECT_EQ(OutcomeOf("menu.html"), Outcome::MenuAnswer);
  EXPECT_EQ(OutcomeOf("contents.html"), Outcome::FlashcardStart);
  EXPECT_EQ(OutcomeOf("settings.html?from=menu"), Outcome::FlashcardEnd);
  EXPECT_EQ(OutcomeOf("exit.html"), Outcome::ExitPrompt);
  EXPECT_EQ(OutcomeOf("chapter1.html"), Outcome::Refuse);
  EXPECT_EQ(JudgeNavigation("https://example.org/", kFolder).outcome, Outcome::Refuse);
}

TEST(FolderPrefixLength, CountsTheFolderInUtf8Bytes) {
  EXPECT_EQ(FolderPrefixLength(std::string(kFolderUrl) + "a.html", kFolder),
            std::string(kFolderUrl).size());
  EXPECT_EQ(FolderPrefixLength("file:///elsewhere/a.html", kFolder), 0u);
}

TEST(SignalPageIn, FindsTheSignalNameTheRulesSeeInAFileName) {
  const struct {
    const char* relativeUrl;
    const char* expected;
  } cases[] = {
      {"mainmenu.html", "menu.html"},
      {"contents.html.bak", "contents.html"},
      {"sub/index.html", "index.html"},
      {"old-exit.html", "exit.html"},
      // The table's first page wins when a name holds two.
      {"menu.html-contents.html", "menu.html"},
      // The pages themselves.
      {"menu2.html", "menu2.html"},
      {"index.html", "index.html"},
      {"menu.html", "menu.html"},
      // No signal at all.
      {"chapter1.html", ""},
      {"cards.js", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SignalPageIn(kFolderUrl, c.relativeUrl, kFolder), c.expected) << c.relativeUrl;
  }
}

}  // namespace
