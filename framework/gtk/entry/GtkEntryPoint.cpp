// The program's entry point on GTK: the class library runs the application object.
#include <gtk/gtk.h>

#include "framework/core/WinApp.h"

int main(int argc, char** argv) {
  // Arguments are GTK's own (a display, say); the program reads none.
  gtk_init(&argc, &argv);
  return FxRunApplication();
}
