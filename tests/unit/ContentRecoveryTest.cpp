// What the content view shows after the engine's content process died,
// given the navigations it decided before.
#include <gtest/gtest.h>

#include "browser/ContentFolder.h"
#include "browser/ContentRecovery.h"
#include "browser/NavigationRules.h"

namespace {

const wchar_t kFolder[] = L"/home/learner/漢字";

std::wstring Page(const wchar_t* name) { return BuildPageUrl(kFolder, name).str(); }

TEST(ContentRecoveryTest, TheMenuPageAgainAndTheRoundEndedOnlyWhileOneIsOn) {
  struct Case {
    std::vector<const wchar_t*> pages;  // the navigations before the death
    bool roundOn;
  } cases[] = {
      {{L"index.html", L"menu2.html"}, false},
      {{L"menu2.html", L"contents.html"}, true},
      {{L"contents.html", L"card1.html"}, true},  // refused pages change nothing
      {{L"contents.html", L"settings.html"}, false},
      {{L"contents.html", L"settings.html", L"contents.html"}, true},
  };
  for (const Case& c : cases) {
    CContentRecovery recovery;
    for (const wchar_t* page : c.pages) recovery.NoteNavigation(Page(page), kFolder);
    const RecoveryPages pages = recovery.AfterCrash(kFolder);
    EXPECT_EQ(FindNavigationRule(pages.menuPage.str(), kFolder), NavigationRule::Menu);
    EXPECT_EQ(pages.menuPage, Page(kMenuPage));
    if (c.roundOn) {
      // The page the rules take for the round's end, in this folder.
      EXPECT_EQ(FindNavigationRule(pages.endRound.str(), kFolder), NavigationRule::FlashcardEnd);
      EXPECT_EQ(pages.endRound.Find(kFolder), 7);  // right after "file://"
    } else {
      EXPECT_TRUE(pages.endRound.IsEmpty()) << pages.endRound.str();
    }
  }
}

TEST(ContentRecoveryTest, AVanishedFolderIsNamedAsItLastWas) {
  CContentRecovery recovery;
  recovery.NoteNavigation(Page(L"index.html"), kFolder);
  recovery.NoteNavigation(Page(L"contents.html"), kFolder);
  // The folder is gone: the system reports no working directory.
  recovery.NoteNavigation(L"file:///menu2.html", L"");
  const RecoveryPages pages = recovery.AfterCrash(L"");
  EXPECT_EQ(pages.menuPage, Page(kMenuPage));
  EXPECT_EQ(pages.endRound, Page(L"settings.html"));
}

}  // namespace
