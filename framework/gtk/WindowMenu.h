// The window menu on GTK. Window managers keep their own window menu to
// themselves, so the program offers the window's menu itself: on Alt+Space
// when the manager leaves that key to the program, and in a submenu of the
// page's context menu. Its items are the window's own commands (restore,
// move, size, minimize, maximize, close) followed by what the program
// appended; choosing one sends the window its system command.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "framework/core/Platform.h"

namespace fxgtk {

void PopUpWindowMenu(HWND hWnd, const GdkEvent* trigger);
// Adds the window menu as a submenu at the end; false for a window without one.
bool AppendWindowMenu(HWND hWnd, WebKitContextMenu* contextMenu);

}  // namespace fxgtk
