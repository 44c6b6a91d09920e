#include <gtest/gtest.h>

#include <algorithm>

#include "framework/core/BrowserHost.h"

namespace {

// A host whose engine gives the focus straight back while taking it, as a
// control that is still activating can: the focus goes to an ancestor, the
// dialog manager returns it to the view, and the view calls Focus() again.
// The stand-in stops by itself after kRunaway nested calls, so that a
// missing guard fails the test instead of overflowing the stack.
class BouncingHost final : public FxBrowserHost {
 public:
  static constexpr int kRunaway = 50;

  int engineCalls = 0;   // how often the engine's half ran
  int nestedCalls = 0;   // Focus() calls made from inside the engine's half
  int deepestNesting = 0;
  int bouncesPerCall = 1;  // how often the engine hands the focus back each time

  void Navigate(LPCTSTR, DWORD, LPCTSTR, LPCTSTR, const void*, DWORD) override {}
  void SetBounds(const RECT&) override {}
  BOOL TranslateAccelerator(void*) override { return FALSE; }

 protected:
  void TakeFocus() override {
    ++engineCalls;
    ++m_depth;
    deepestNesting = std::max(deepestNesting, m_depth);
    for (int i = 0; i < bouncesPerCall && m_depth < kRunaway; ++i) {
      ++nestedCalls;
      Focus();
    }
    --m_depth;
  }

 private:
  int m_depth = 0;
};

TEST(BrowserHostFocus, AHandOffThatComesBackReturnsAfterOneNestedCall) {
  BouncingHost host;
  host.Focus();
  EXPECT_EQ(host.nestedCalls, 1);
  EXPECT_EQ(host.engineCalls, 1) << "the nested call ran the engine again";
  EXPECT_EQ(host.deepestNesting, 1);
}

TEST(BrowserHostFocus, EveryBounceWithinOneHandOffIsAbsorbed) {
  BouncingHost host;
  host.bouncesPerCall = 3;
  host.Focus();
  EXPECT_EQ(host.nestedCalls, 3);
  EXPECT_EQ(host.engineCalls, 1);
}

TEST(BrowserHostFocus, TheNextHandOffRunsOnceTheFirstHasReturned) {
  BouncingHost host;
  host.Focus();
  host.Focus();
  EXPECT_EQ(host.engineCalls, 2) << "the guard stayed set after the first hand-off";
  EXPECT_EQ(host.deepestNesting, 1);
}

}  // namespace
