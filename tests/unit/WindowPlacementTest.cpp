#include <gtest/gtest.h>

#include "ui/WindowPlacement.h"

namespace {

struct PlacementCase {
  WindowFrameMetrics frame;
  int screenWidth, screenHeight;
  WindowRectangle expected;
};

TEST(WindowPlacement, CentresTheWindowForTheContentOnTheWholeScreen) {
  const PlacementCase cases[] = {
      // Classic frame sizes on common screens.
      {{3, 3, 22}, 1366, 768, {205, 14, 955, 740}},
      {{3, 3, 22}, 1920, 1080, {482, 170, 955, 740}},
      // A screen smaller than the window: negative positions, halves
      // truncated toward zero (-139 / 2 is -69, not -70).
      {{3, 3, 22}, 1024, 601, {34, -69, 955, 740}},
      {{3, 3, 22}, 800, 600, {-77, -70, 955, 740}},
      // No frame at all (no window manager): the window is the client area.
      {{0, 0, 0}, 1366, 768, {208, 28, 949, 712}},
      // An odd total leaves the extra pixel on the right and at the bottom.
      {{1, 1, 19}, 1366, 768, {207, 17, 951, 733}},
  };
  for (const PlacementCase& c : cases) {
    const WindowRectangle r = CenteredWindowForClient(949, 712, c.frame, c.screenWidth, c.screenHeight);
    EXPECT_EQ(r.x, c.expected.x) << c.screenWidth << "x" << c.screenHeight;
    EXPECT_EQ(r.y, c.expected.y) << c.screenWidth << "x" << c.screenHeight;
    EXPECT_EQ(r.width, c.expected.width);
    EXPECT_EQ(r.height, c.expected.height);
  }
}

}  // namespace
