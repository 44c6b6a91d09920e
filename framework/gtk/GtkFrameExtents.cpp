// The window manager's frame around top-level windows. Windows reports its
// frame sizes as system metrics before any window is shown; under X the frame
// belongs to the window manager, which tells a window's extents on request
// (_NET_REQUEST_FRAME_EXTENTS) before the window is mapped.
#include <gdk/gdkx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "framework/gtk/GtkWindowRecord.h"

namespace fxgtk {

namespace {

FrameExtents g_extents;

// How long the window manager gets to answer; without a manager there is no frame.
constexpr gint64 kAnswerTimeoutMicroseconds = 1000 * 1000;

bool ReadFrameExtents(Display* display, Window window, FrameExtents& out) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  const Atom atom = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  const int status = XGetWindowProperty(display, window, atom, 0, 4, False, XA_CARDINAL, &type,
                                        &format, &count, &remaining, &data);
  const bool ok = status == Success && data != nullptr && format == 32 && count == 4;
  if (ok) {
    const long* v = reinterpret_cast<const long*>(data);
    out.left = static_cast<int>(v[0]);
    out.right = static_cast<int>(v[1]);
    out.top = static_cast<int>(v[2]);
    out.bottom = static_cast<int>(v[3]);
  }
  if (data != nullptr) XFree(data);
  return ok;
}

}  // namespace

FrameExtents CurrentFrameExtents() { return g_extents; }

void MeasureFrameExtents(GtkWidget* widget) {
  GdkWindow* gdkWindow = gtk_widget_get_window(widget);
  if (gdkWindow == nullptr || !GDK_IS_X11_WINDOW(gdkWindow)) return;
  GdkScreen* screen = gdk_window_get_screen(gdkWindow);
  if (!gdk_x11_screen_supports_net_wm_hint(
          screen, gdk_atom_intern_static_string("_NET_REQUEST_FRAME_EXTENTS"))) {
    g_extents = FrameExtents();
    return;
  }
  Display* display = GDK_WINDOW_XDISPLAY(gdkWindow);
  const Window window = GDK_WINDOW_XID(gdkWindow);

  XEvent request = {};
  request.xclient.type = ClientMessage;
  request.xclient.window = window;
  request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
  request.xclient.format = 32;
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &request);
  XFlush(display);

  const gint64 deadline = g_get_monotonic_time() + kAnswerTimeoutMicroseconds;
  while (g_get_monotonic_time() < deadline) {
    XSync(display, False);
    if (ReadFrameExtents(display, window, g_extents)) return;
    g_usleep(2000);
  }
}

}  // namespace fxgtk
