// A top-level window's icon, as the window manager reads it.
#pragma once

#include <gtk/gtk.h>

#include "framework/gtk/WindowRecord.h"

namespace fxgtk {

// Gives the top-level window its icons (the big one first; an image given
// twice counts once; none removes the icon), as the window manager reads
// them. A window not realized yet gets them when it is: its realize calls
// this again.
//
// On X11 the images go to the window's _NET_WM_ICON property only, which
// every current window manager reads. GTK's own call also draws the largest
// image into X pixmaps for managers older than that property, through a
// shared-memory segment of 1 MiB of its own: 3 ms of the window's start
// (bench/RESULTS.md).
void ApplyWindowIcons(HWND h);

}  // namespace fxgtk
