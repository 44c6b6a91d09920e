#include "framework/gtk/WindowManagerHints.h"

namespace fxgtk {

WindowManagerHints WindowManagerHintsFor(DWORD style) {
  // Without a sizing border the window can be minimized, maximized, restored
  // and moved, but not resized by dragging.
  int functions = GDK_FUNC_MOVE;
  int decorations = GDK_DECOR_BORDER;
  if (style & WS_CAPTION) decorations |= GDK_DECOR_TITLE;
  if (style & WS_SYSMENU) {
    functions |= GDK_FUNC_CLOSE;
    decorations |= GDK_DECOR_MENU;
  }
  if (style & WS_MINIMIZEBOX) {
    functions |= GDK_FUNC_MINIMIZE;
    decorations |= GDK_DECOR_MINIMIZE;
  }
  if (style & WS_MAXIMIZEBOX) {
    // Window managers maximize only windows they may resize; the size the
    // window has when not maximized is kept by the back end instead.
    functions |= GDK_FUNC_MAXIMIZE | GDK_FUNC_RESIZE;
    decorations |= GDK_DECOR_MAXIMIZE;
  }
  if (style & WS_THICKFRAME) {
    functions |= GDK_FUNC_RESIZE;
    decorations |= GDK_DECOR_RESIZEH;
  }
  return {static_cast<GdkWMFunction>(functions), static_cast<GdkWMDecoration>(decorations)};
}

void ApplyWindowManagerHints(GdkWindow* window, DWORD style) {
  const WindowManagerHints hints = WindowManagerHintsFor(style);
  gdk_window_set_functions(window, hints.functions);
  gdk_window_set_decorations(window, hints.decorations);
}

}  // namespace fxgtk
