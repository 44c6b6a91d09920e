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

// The part of the screen that windows may use (the screen less task bars and
// panels), in screen coordinates.
struct WorkArea {
  int left, top, right, bottom;
};

// The window's outer rectangle. It is centred on the screen's full size, not
// on the work area, the halves truncated toward zero. On a screen smaller than
// the window that would put the caption, and with it the close box and the
// only handle for moving the window, above the screen; so the top-left corner
// is kept inside the work area, as the system's own centring of dialogs does.
WindowRectangle CenteredWindowForClient(int clientWidth, int clientHeight,
                                        const WindowFrameMetrics& frame, int screenWidth,
                                        int screenHeight, const WorkArea& workArea);
