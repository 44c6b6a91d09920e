#include <gtest/gtest.h>

#include "ui/WindowPlacement.h"

namespace {

struct PlacementCase {
  WindowFrameMetrics frame;
  int screenWidth, screenHeight;
  WorkArea work;
  WindowRectangle expected;
};

template <size_t N>
void ExpectPlacements(const PlacementCase (&cases)[N]) {
  for (const PlacementCase& c : cases) {
    const WindowRectangle r =
        CenteredWindowForClient(949, 712, c.frame, c.screenWidth, c.screenHeight, c.work);
    EXPECT_EQ(r.x, c.expected.x) << c.screenWidth << "x" << c.screenHeight;
    EXPECT_EQ(r.y, c.expected.y) << c.screenWidth << "x" << c.screenHeight;
    EXPECT_EQ(r.width, c.expected.width);
    EXPECT_EQ(r.height, c.expected.height);
  }
}

TEST(WindowPlacement, CentresTheWindowForTheContentOnTheWholeScreen) {
  const PlacementCase cases[] = {
      // Classic frame sizes on common screens, the work area the whole screen.
      {{3, 3, 22}, 1366, 768, {0, 0, 1366, 768}, {205, 14, 955, 740}},
      {{3, 3, 22}, 1920, 1080, {0, 0, 1920, 1080}, {482, 170, 955, 740}},
      // A task bar at the bottom leaves the centring on the full screen alone,
      // even where the window then reaches under the bar.
      {{3, 3, 22}, 1366, 768, {0, 0, 1366, 728}, {205, 14, 955, 740}},
      // No frame at all (no window manager): the window is the client area.
      {{0, 0, 0}, 1366, 768, {0, 0, 1366, 768}, {208, 28, 949, 712}},
      // An odd total leaves the extra pixel on the right and at the bottom.
      {{1, 1, 19}, 1366, 768, {0, 0, 1366, 768}, {207, 17, 951, 733}},
  };
  ExpectPlacements(cases);
}

TEST(WindowPlacement, KeepsTheCaptionOnAScreenSmallerThanTheWindow) {
  const PlacementCase cases[] = {
      // A netbook screen: centring gives -69 for the top (halved toward zero),
      // which would hide the caption; the corner stays in the work area.
      {{3, 3, 22}, 1024, 600, {0, 0, 1024, 600}, {34, 0, 955, 740}},
      {{3, 3, 22}, 800, 600, {0, 0, 800, 600}, {0, 0, 955, 740}},
      // A panel on the top or the left edge pushes the corner past it.
      {{3, 3, 22}, 1024, 600, {0, 24, 1024, 600}, {34, 24, 955, 740}},
      {{3, 3, 22}, 800, 600, {48, 0, 800, 600}, {48, 0, 955, 740}},
      // A panel at the top of a large screen is left alone by the centring.
      {{3, 3, 22}, 1920, 1080, {0, 24, 1920, 1080}, {482, 170, 955, 740}},
  };
  ExpectPlacements(cases);
}

}  // namespace
