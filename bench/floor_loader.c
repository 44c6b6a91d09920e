/* The engine's floor: the least a GTK 3 + WebKitGTK program can do to show a
 * page. One window with a 949 x 712 content area, one web view with the
 * engine's default settings, one URL from the command line, nothing else.
 * The start-up and memory benchmarks measure the product against it.
 *
 *   floor_loader file:///path/to/index.html
 */
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <stdio.h>

enum { kClientWidth = 949, kClientHeight = 712 };

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  if (argc != 2) {
    fprintf(stderr, "usage: %s URL\n", argv[0]);
    return 2;
  }

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "floor loader");
  gtk_window_set_default_size(GTK_WINDOW(window), kClientWidth, kClientHeight);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);

  GtkWidget* view = webkit_web_view_new();
  gtk_container_add(GTK_CONTAINER(window), view);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argv[1]);

  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
