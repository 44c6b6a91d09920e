// Painting on GTK: device contexts over cairo, brushes, icons.
#pragma once

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include "framework/core/Platform.h"

struct HDC__ {
  cairo_t* cr = nullptr;
  int bkMode = OPAQUE;
};

struct HBRUSH__ {
  COLORREF color = 0;
  bool hollow = false;
  bool stock = false;
};

namespace fxgtk {

// The brush of a dialog's face where nothing else is asked for.
HBRUSH DialogFaceBrush();

// Runs a WM_ERASEBKGND and a WM_PAINT for the window on cr; CPaintDC finds cr here.
void PaintWindow(HWND hWnd, cairo_t* cr);

}  // namespace fxgtk
