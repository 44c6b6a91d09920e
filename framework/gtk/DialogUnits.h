// Dialog units on GTK: a dialog template's coordinates are quarters of its
// font's average character width and eighths of its height.
//
// Measuring a font the first time costs the window's thread about 5 ms
// (matching, loading and shaping it), on the way to the first page. So the
// fonts of the program's dialog templates are measured beforehand on a thread
// of their own, with a font map of their own, while the window's thread reads
// GTK's settings: with the resolution and font options the display's settings
// make likely, and again with those GTK gives the screen where they differ.
// A window uses that measurement only when its own text settings are the
// same; otherwise it measures the font itself, as it always could.
#pragma once

#include <gtk/gtk.h>

namespace fx {
struct DialogTemplate;
}

namespace fxgtk {

struct DialogBaseUnits {
  int x = 6;
  int y = 13;
};

// Once GTK is initialised and the environment is final: the thread reads it,
// and setenv on another thread meanwhile can crash it. Later calls do nothing.
void StartMeasuringDialogFonts();

// The base units of the template's font as text in the widget measures it.
DialogBaseUnits DialogBaseUnitsFor(const fx::DialogTemplate& t, GtkWidget* widget);

}  // namespace fxgtk
