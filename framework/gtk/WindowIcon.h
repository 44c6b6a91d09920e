// A top-level window's icon, as the window manager reads it.
#pragma once

#include <gtk/gtk.h>

#include <vector>

namespace fxgtk {

// Gives the window these images as its icon (an image given twice counts
// once; none removes the icon).
//
// On X11 the images go to the window's _NET_WM_ICON property only, which
// every current window manager reads. GTK's own call also draws the largest
// image into X pixmaps for managers older than that property, through a
// shared-memory segment of 1 MiB of its own: 3 ms on the way to the first
// navigation, the window being set up before it (bench/RESULTS.md).
void SetWindowIcon(GtkWidget* window, const std::vector<GdkPixbuf*>& images);

}  // namespace fxgtk
