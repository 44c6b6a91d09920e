#include "ui/WindowPlacement.h"

WindowRectangle CenteredWindowForClient(int clientWidth, int clientHeight,
                                        const WindowFrameMetrics& frame, int screenWidth,
                                        int screenHeight) {
  WindowRectangle r;
  r.width = clientWidth + 2 * frame.cxFrame;
  r.height = clientHeight + 2 * frame.cyFrame + frame.cyCaption;
  // C++ integer division truncates toward zero, as the placement requires.
  r.x = (screenWidth - r.width) / 2;
  r.y = (screenHeight - r.height) / 2;
  return r;
}
