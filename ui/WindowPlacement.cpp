/*
 * Adds the frames and caption to the client size, then centres the window on the screen, with its
 * corner held inside the work area.
 */
#include "ui/WindowPlacement.h"

#include <algorithm>

WindowRectangle CenteredWindowForClient(int clientWidth, int clientHeight,
                                        const WindowFrameMetrics& frame, int screenWidth,
                                        int screenHeight, const WorkArea& workArea) {
  WindowRectangle r;
  r.width = clientWidth + 2 * frame.cxFrame;
  r.height = clientHeight + 2 * frame.cyFrame + frame.cyCaption;
  // C++ integer division truncates toward zero, as the placement requires.
  r.x = std::max((screenWidth - r.width) / 2, workArea.left);
  // For example, a 738-high window on a 600-high screen gives (600 - 738) / 2 = -69, so y becomes
  // the work area's top instead.
  r.y = std::max((screenHeight - r.height) / 2, workArea.top);
  return r;
}
