// The window manager's frame around top-level windows. Windows reports its
// frame sizes as system metrics before any window is shown; under X the frame
// belongs to the window manager, which tells a window's extents on request
// (_NET_REQUEST_FRAME_EXTENTS) before the window is mapped.
#include <gdk/gdkx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "framework/gtk/WindowRecord.h"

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

// The request in flight: the answer is read when the extents are first
// needed, so the round trip to the window manager overlaps the program's own
// start-up work instead of holding it up.
struct PendingRequest {
  GdkDisplay* display = nullptr;
  Window window = None;
  gint64 deadline = 0;
};
PendingRequest g_pending;

void AwaitAnswer() {
  const PendingRequest pending = g_pending;
  g_pending = PendingRequest();
  Display* display = GDK_DISPLAY_XDISPLAY(pending.display);
  // The window may be gone by the time the answer is read.
  gdk_x11_display_error_trap_push(pending.display);
  bool answered = false;
  while (!answered && g_get_monotonic_time() < pending.deadline) {
    XSync(display, False);
    answered = ReadFrameExtents(display, pending.window, g_extents);
    if (!answered) g_usleep(2000);
  }
  gdk_x11_display_error_trap_pop_ignored(pending.display);
}

}  // namespace

FrameExtents CurrentFrameExtents() {
  if (g_pending.display != nullptr) AwaitAnswer();
  return g_extents;
}

void MeasureFrameExtents(GtkWidget* widget) {
  GdkWindow* gdkWindow = gtk_widget_get_window(widget);
  if (gdkWindow == nullptr || !GDK_IS_X11_WINDOW(gdkWindow)) return;
  GdkScreen* screen = gdk_window_get_screen(gdkWindow);
  if (!gdk_x11_screen_supports_net_wm_hint(
          screen, gdk_atom_intern_static_string("_NET_REQUEST_FRAME_EXTENTS"))) {
    g_pending = PendingRequest();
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
  g_pending = {gdk_window_get_display(gdkWindow), window,
               g_get_monotonic_time() + kAnswerTimeoutMicroseconds};
}

}  // namespace fxgtk
