// The navigation hook driven through sequences of navigations, with stand-ins
// for the main window and the view that record what the signals asked of them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "browser/ContentSignals.h"
#include "browser/NavigationRules.h"

namespace {

const wchar_t kFolder[] = L"C:\\Cards";

std::wstring Page(const wchar_t* name) { return std::wstring(L"file://C:\\Cards\\") + name; }

// A window with the states the signals read and change, as Windows keeps them,
// and the host's actions written the way the main window writes them.
class FakeWindow : public IContentHost {
 public:
  enum class State { Normal, Minimized, Maximized };
  State state = State::Normal;
  std::vector<bool> exitAnswers;  // the learner's answers, in order
  int questions = 0;
  int ends = 0;

  void BeginFlashcardMode() override {
    m_bWasIconic = state == State::Minimized;
    m_bWasZoomed = state == State::Maximized;
    state = State::Maximized;
  }
  void EndFlashcardMode() override {
    const int show = FlashcardEndShowCommand(m_bWasIconic, m_bWasZoomed);
    if (show == SW_SHOWMINIMIZED) state = State::Minimized;
    if (show == SW_SHOWNORMAL) state = State::Normal;
  }
  bool ConfirmExit() override { return exitAnswers.at(static_cast<size_t>(questions++)); }
  void EndContent() override { ++ends; }

 private:
  bool m_bWasIconic = false;
  bool m_bWasZoomed = false;
};

class FakeView : public ISignalView {
 public:
  int redirects = 0;
  bool sizingBorder = false;  // the view is created without one
  void RedirectToMenuPage() override { ++redirects; }
  void SetSizingBorder(bool present) override { sizingBorder = present; }
};

class ContentSignalsTest : public ::testing::Test {
 protected:
  // Whether the navigation was cancelled.
  bool Navigate(const std::wstring& url) {
    BOOL cancel = FALSE;
    signals.OnBeforeNavigate(url, kFolder, view, window, &cancel);
    return cancel != FALSE;
  }

  CContentSignals signals;
  FakeWindow window;
  FakeView view;
};

TEST_F(ContentSignalsTest, TheStartPageLoadsOnceWhoeverAsks) {
  EXPECT_FALSE(Navigate(Page(L"index.html")));
  EXPECT_TRUE(Navigate(Page(L"index.html")));
  EXPECT_TRUE(Navigate(Page(L"menu2.html#index.html")));  // the opening rule comes first
  EXPECT_FALSE(Navigate(Page(L"menu2.html")));
  EXPECT_EQ(view.redirects, 0);
}

TEST_F(ContentSignalsTest, AnyMatchOfTheStartPageUsesUpItsOpening) {
  EXPECT_TRUE(Navigate(L"http://example.com/myindex.html?x") == false);
  EXPECT_TRUE(Navigate(Page(L"index.html")));
}

TEST_F(ContentSignalsTest, TheBrowserCheckIsAnsweredWithTheMenuPage) {
  EXPECT_TRUE(Navigate(Page(L"menu.html")));
  EXPECT_EQ(view.redirects, 1);
  EXPECT_FALSE(Navigate(Page(L"menu2.html")));  // the redirect's own navigation
  EXPECT_EQ(view.redirects, 1);
}

TEST_F(ContentSignalsTest, FlashcardModeBringsBackTheStateBeforeIt) {
  struct Step {
    const wchar_t* page;
    FakeWindow::State after;
    bool sizingBorder;
  };
  using S = FakeWindow::State;
  struct Sequence {
    const char* name;
    S initial;
    std::vector<Step> steps;
  };
  const Sequence sequences[] = {
      {"start, end", S::Normal, {{L"contents.html", S::Maximized, false}, {L"settings.html", S::Normal, true}}},
      // The second start records "maximized", so the end leaves it so.
      {"start, start, end", S::Normal,
       {{L"contents.html", S::Maximized, false},
        {L"contents.html", S::Maximized, false},
        {L"settings.html", S::Maximized, true}}},
      // Nothing recorded: the window is shown normal and gets the border back.
      {"end without start", S::Maximized, {{L"settings.html", S::Normal, true}}},
      {"start while minimized, end", S::Minimized,
       {{L"contents.html", S::Maximized, false}, {L"settings.html", S::Minimized, true}}},
  };
  for (const Sequence& sequence : sequences) {
    CContentSignals fresh;
    FakeWindow freshWindow;
    FakeView freshView;
    freshWindow.state = sequence.initial;
    for (const Step& step : sequence.steps) {
      BOOL cancel = FALSE;
      fresh.OnBeforeNavigate(Page(step.page), kFolder, freshView, freshWindow, &cancel);
      EXPECT_TRUE(cancel) << sequence.name;
      EXPECT_EQ(freshWindow.state, step.after) << sequence.name;
      EXPECT_EQ(freshView.sizingBorder, step.sizingBorder) << sequence.name;
    }
  }
}

TEST_F(ContentSignalsTest, TheExitPageEndsOnlyOnYes) {
  window.exitAnswers = {false, true};
  EXPECT_TRUE(Navigate(Page(L"exit.html")));
  EXPECT_EQ(window.questions, 1);
  EXPECT_EQ(window.ends, 0);
  EXPECT_TRUE(Navigate(Page(L"exit.html")));
  EXPECT_EQ(window.questions, 2);
  EXPECT_EQ(window.ends, 1);
}

// A page that asks to exit again and again while the question is open (its
// timers run in the box's message loop) gets no second box, and the learner's
// one Yes ends the program whatever the page asks for afterwards.
TEST_F(ContentSignalsTest, AnExitStormAsksOnceAndOneYesEnds) {
  class Storming : public FakeWindow {
   public:
    std::function<bool(const wchar_t*)> navigate;
    std::vector<bool> nestedCancels;
    bool answer = true;
    bool ConfirmExit() override {
      ++questions;
      for (int i = 0; i < 5; ++i) nestedCancels.push_back(navigate(L"exit.html"));
      nestedCancels.push_back(navigate(L"contents.html"));  // still acted on
      return answer;
    }
  };
  for (const bool answer : {true, false}) {
    CContentSignals fresh;
    Storming storming;
    FakeView freshView;
    storming.answer = answer;
    storming.navigate = [&](const wchar_t* page) {
      BOOL cancel = FALSE;
      fresh.OnBeforeNavigate(Page(page), kFolder, freshView, storming, &cancel);
      return cancel != FALSE;
    };
    EXPECT_TRUE(storming.navigate(L"exit.html"));
    EXPECT_EQ(storming.questions, 1) << answer;
    EXPECT_EQ(storming.ends, answer ? 1 : 0);
    EXPECT_EQ(storming.nestedCancels, std::vector<bool>(6, true));
    EXPECT_EQ(storming.state, FakeWindow::State::Maximized);

    // After Yes the program is ending: nothing more is loaded or done. After
    // No the page goes on as before, and may ask again.
    storming.state = FakeWindow::State::Normal;
    EXPECT_EQ(storming.navigate(L"menu2.html"), answer);
    EXPECT_TRUE(storming.navigate(L"contents.html"));
    EXPECT_EQ(storming.state, answer ? FakeWindow::State::Normal : FakeWindow::State::Maximized);
    storming.navigate = [&](const wchar_t*) { return true; };
    BOOL cancel = FALSE;
    fresh.OnBeforeNavigate(Page(L"exit.html"), kFolder, freshView, storming, &cancel);
    EXPECT_EQ(storming.questions, answer ? 1 : 2);
    EXPECT_EQ(storming.ends, answer ? 1 : 0);
  }
}

TEST_F(ContentSignalsTest, TheCancelFlagIsSetBeforeTheSignalRuns) {
  // A stand-in whose question looks at the flag while it is asked, as a
  // nested message loop would see it.
  class Watching : public FakeWindow {
   public:
    BOOL* flag = nullptr;
    BOOL seen = FALSE;
    bool ConfirmExit() override {
      seen = *flag;
      return false;
    }
  } watching;
  BOOL cancel = FALSE;
  watching.flag = &cancel;
  signals.OnBeforeNavigate(Page(L"exit.html"), kFolder, view, watching, &cancel);
  EXPECT_TRUE(watching.seen);
}

}  // namespace
