#include "framework/gtk/WindowIcon.h"

#include <algorithm>
#include <vector>

// Before the X headers, whose macros (None, ...) clash with its names.
#include "framework/gtk/Resources.h"

#include <gdk/gdkx.h>

namespace fxgtk {

namespace {

// _NET_WM_ICON: for each image its width, its height, then its pixels row by
// row as non-premultiplied ARGB, one 32-bit value in each element (an X
// client's "long", whatever its size).
std::vector<unsigned long> IconProperty(const std::vector<GdkPixbuf*>& images) {
  std::vector<unsigned long> data;
  for (GdkPixbuf* image : images) {
    const int width = gdk_pixbuf_get_width(image);
    const int height = gdk_pixbuf_get_height(image);
    const int channels = gdk_pixbuf_get_n_channels(image);
    const int stride = gdk_pixbuf_get_rowstride(image);
    const guchar* pixels = gdk_pixbuf_read_pixels(image);
    data.push_back(static_cast<unsigned long>(width));
    data.push_back(static_cast<unsigned long>(height));
    for (int y = 0; y < height; ++y) {
      const guchar* p = pixels + static_cast<ptrdiff_t>(y) * stride;
      for (int x = 0; x < width; ++x, p += channels) {
        const unsigned long alpha = channels == 4 ? p[3] : 0xFF;
        data.push_back(alpha << 24 | static_cast<unsigned long>(p[0]) << 16 |
                       static_cast<unsigned long>(p[1]) << 8 | p[2]);
      }
    }
  }
  return data;
}

}  // namespace

void ApplyWindowIcons(HWND h) {
  GdkWindow* gdkWindow = gtk_widget_get_window(h->window);
  if (gdkWindow == nullptr) return;
  std::vector<GdkPixbuf*> distinct;
  for (GdkPixbuf* image : {IconPixbuf(h->bigIcon), IconPixbuf(h->smallIcon)})
    if (image != nullptr && std::find(distinct.begin(), distinct.end(), image) == distinct.end())
      distinct.push_back(image);

  if (!GDK_IS_X11_WINDOW(gdkWindow)) {
    // Elsewhere GTK's call keeps no such buffer.
    GList* list = nullptr;
    for (GdkPixbuf* image : distinct) list = g_list_append(list, image);
    gtk_window_set_icon_list(GTK_WINDOW(h->window), list);
    g_list_free(list);
    return;
  }
  const GdkAtom property = gdk_atom_intern_static_string("_NET_WM_ICON");
  if (distinct.empty()) {
    gdk_property_delete(gdkWindow, property);
    return;
  }
  const std::vector<unsigned long> data = IconProperty(distinct);
  gdk_property_change(gdkWindow, property, gdk_atom_intern_static_string("CARDINAL"), 32, GDK_PROP_MODE_REPLACE,
                      reinterpret_cast<const guchar*>(data.data()), static_cast<gint>(data.size()));
}

}  // namespace fxgtk
