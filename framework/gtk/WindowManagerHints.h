// What a top-level window's style asks of the window manager: its
// decorations and the operations it may offer.
#pragma once

#include <gdk/gdk.h>

#include "framework/core/Platform.h"

namespace fxgtk {

// The decorations and functions a top-level window's style (WS_CAPTION,
// WS_SYSMENU, the boxes and the sizing border) asks for.
struct WindowManagerHints {
  GdkWMFunction functions;
  GdkWMDecoration decorations;
};
WindowManagerHints WindowManagerHintsFor(DWORD style);

// Sets them on a realized top-level window.
void ApplyWindowManagerHints(GdkWindow* window, DWORD style);

}  // namespace fxgtk
