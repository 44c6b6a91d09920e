// The window manager's frame around top-level windows. Windows reports its
// frame sizes as system metrics before any window is shown; under X the frame
// belongs to the window manager. Most managers tell a window's extents on
// request (_NET_REQUEST_FRAME_EXTENTS) before the window is mapped; some never
// answer (KWin, fluxbox) and only set _NET_FRAME_EXTENTS once they manage the
// window. So the program places its window with the extents known when it
// asks, never waiting for an answer that may not come, and a window placed
// before it was shown is corrected once, when the real frame is known.
//
// _NET_FRAME_EXTENTS is in device pixels; GTK places windows in its own units
// (device pixels divided by the window's scale, GDK_SCALE): the extents are
// converted before they are used.
#include <gdk/gdkx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>

#include "framework/core/Probe.h"
#include "framework/gtk/WindowRecord.h"

namespace fxgtk {

namespace {

FrameExtents g_extents;

bool ReadFrameExtents(GdkWindow* gdkWindow, FrameExtents& out) {
  Display* display = GDK_WINDOW_XDISPLAY(gdkWindow);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  const Atom atom = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  // The window may be gone by the time the property is read.
  GdkDisplay* gdkDisplay = gdk_window_get_display(gdkWindow);
  gdk_x11_display_error_trap_push(gdkDisplay);
  const int status = XGetWindowProperty(display, GDK_WINDOW_XID(gdkWindow), atom, 0, 4, False,
                                        XA_CARDINAL, &type, &format, &count, &remaining, &data);
  gdk_x11_display_error_trap_pop_ignored(gdkDisplay);
  const bool ok = status == Success && data != nullptr && format == 32 && count == 4;
  if (ok) {
    const long* v = reinterpret_cast<const long*>(data);
    const int scale = std::max(1, gdk_window_get_scale_factor(gdkWindow));
    out.left = static_cast<int>(v[0]) / scale;
    out.right = static_cast<int>(v[1]) / scale;
    out.top = static_cast<int>(v[2]) / scale;
    out.bottom = static_cast<int>(v[3]) / scale;
  }
  if (data != nullptr) XFree(data);
  return ok;
}

// The window whose answer is still to be read: it is read when the extents
// are first needed, so the round trip to the window manager overlaps the
// program's own start-up work.
GdkWindow* g_asking = nullptr;

bool SameExtents(const FrameExtents& a, const FrameExtents& b) {
  return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}

// Where a window of the given outer length goes on an axis where the program
// centred it on the screen, as the program's own placement does: the half
// truncated toward zero, the start kept inside the work area.
int Centred(int screenLength, int outerLength, int workStart) {
  return std::max((screenLength - outerLength) / 2, workStart);
}

}  // namespace

FrameExtents CurrentFrameExtents() {
  if (g_asking != nullptr) {
    GdkWindow* asking = g_asking;
    g_asking = nullptr;
    // One look: a manager that has not answered by now may never answer,
    // and the window is corrected once its frame is known.
    XSync(GDK_WINDOW_XDISPLAY(asking), False);
    FrameExtents answer;
    if (ReadFrameExtents(asking, answer)) g_extents = answer;
    g_object_unref(asking);
  }
  return g_extents;
}

void MeasureFrameExtents(GtkWidget* widget) {
  GdkWindow* gdkWindow = gtk_widget_get_window(widget);
  if (gdkWindow == nullptr || !GDK_IS_X11_WINDOW(gdkWindow)) return;
  GdkScreen* screen = gdk_window_get_screen(gdkWindow);
  if (!gdk_x11_screen_supports_net_wm_hint(
          screen, gdk_atom_intern_static_string("_NET_REQUEST_FRAME_EXTENTS")))
    return;
  Display* display = GDK_WINDOW_XDISPLAY(gdkWindow);
  XEvent request = {};
  request.xclient.type = ClientMessage;
  request.xclient.window = GDK_WINDOW_XID(gdkWindow);
  request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
  request.xclient.format = 32;
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &request);
  XFlush(display);
  if (g_asking != nullptr) g_object_unref(g_asking);
  g_asking = GDK_WINDOW(g_object_ref(gdkWindow));
}

void CorrectPlacementForFrame(HWND h) {
  if (!h->placementPending) return;
  GdkWindow* gdkWindow = gtk_widget_get_window(h->window);
  if (gdkWindow == nullptr || !GDK_IS_X11_WINDOW(gdkWindow)) {
    h->placementPending = false;  // the compositor places Wayland windows
    return;
  }
  FrameExtents real;
  if (!ReadFrameExtents(gdkWindow, real)) return;  // not managed yet
  h->placementPending = false;
  const FrameExtents assumed = h->placedFrame;
  g_extents = real;
  if (SameExtents(real, assumed)) return;

  const RECT placed = h->placedRect;
  const int width = placed.right - placed.left;
  const int height = placed.bottom - placed.top;
  const int clientWidth = width - assumed.left - assumed.right;
  const int clientHeight = height - assumed.top - assumed.bottom;
  const int realWidth = clientWidth + real.left + real.right;
  const int realHeight = clientHeight + real.top + real.bottom;
  RECT work = {0, 0, 0, 0};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // A window the program centred stays centred; one it put elsewhere keeps
  // its client area where the program meant it to be.
  const int x = placed.left == Centred(screenWidth, width, work.left)
                    ? Centred(screenWidth, realWidth, work.left)
                    : placed.left + assumed.left - real.left;
  const int y = placed.top == Centred(screenHeight, height, work.top)
                    ? Centred(screenHeight, realHeight, work.top)
                    : placed.top + assumed.top - real.top;
  FxProbeLog("frame-corrected extents=%d,%d,%d,%d x=%d y=%d", real.left, real.right, real.top,
             real.bottom, x, y);
  h->rect = {x, y, x + realWidth, y + realHeight};
  gtk_window_move(GTK_WINDOW(h->window), x, y);
}

void CentreOverOwner(GtkWindow* box, HWND owner, int clientWidth, int clientHeight) {
  if (!IsLiveWindow(owner) || !owner->topLevel) return;
  GdkWindow* ownerWindow = gtk_widget_get_window(owner->window);
  // On Wayland the compositor places a box over its parent itself.
  if (ownerWindow == nullptr || !GDK_IS_X11_WINDOW(ownerWindow)) return;
  GdkRectangle ownerFrame;
  gdk_window_get_frame_extents(ownerWindow, &ownerFrame);
  const FrameExtents frame = CurrentFrameExtents();
  const int width = clientWidth + frame.left + frame.right;
  const int height = clientHeight + frame.top + frame.bottom;
  // The window manager takes the position as the frame's, as Windows does.
  gtk_window_set_position(box, GTK_WIN_POS_NONE);
  gtk_window_move(box, ownerFrame.x + (ownerFrame.width - width) / 2,
                  ownerFrame.y + (ownerFrame.height - height) / 2);
}

}  // namespace fxgtk
