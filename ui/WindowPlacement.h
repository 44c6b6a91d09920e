// Where the main window goes: a window whose client area is the content's size,
// centred on the whole primary screen.
#pragma once

struct WindowFrameMetrics {
  int cxFrame;    // width of the dialog frame on the left and on the right
  int cyFrame;    // height of the dialog frame at the top and at the bottom
  int cyCaption;  // height of the caption
};

struct WindowRectangle {
  int x, y, width, height;
};

// The window's outer rectangle. The screen's full size is used, not the work
// area, so a screen smaller than the window gives negative coordinates; the
// halves are truncated toward zero.
WindowRectangle CenteredWindowForClient(int clientWidth, int clientHeight,
                                        const WindowFrameMetrics& frame, int screenWidth,
                                        int screenHeight);
