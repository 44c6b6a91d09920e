// The window manager's frame around top-level windows. Windows reports its
// frame sizes as system metrics before any window is shown; under X the frame
// belongs to the window manager. Most managers tell a window's extents on
// request (_NET_REQUEST_FRAME_EXTENTS) before the window is mapped; some never
// answer (KWin, fluxbox) and only set _NET_FRAME_EXTENTS once they manage the
// window. So the program asks at start-up, about an unmapped stand-in with a
// main window's decorations, and the answer has come by the time the first
// window is placed (the engine starts in between). It places its windows
// with the extents known when it asks, never waiting for an answer that may
// not come, and a window placed before it was shown is corrected once, when
// its real frame is known.
//
// _NET_FRAME_EXTENTS is in device pixels; GTK places windows in its own units
// (device pixels divided by the window's scale, GDK_SCALE): the extents are
// converted before they are used.
#include <gdk/gdkx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>

#include "framework/core/Probe.h"
#include "framework/gtk/WindowManagerHints.h"
#include "framework/gtk/WindowRecord.h"

namespace fxgtk {

namespace {

FrameExtents g_extents;

// A window whose extents were asked for: the display connection, the X
// window, and the scale of its GDK window (device pixels to GTK's units).
struct AskedWindow {
  Display* display = nullptr;
  Window xid = 0;
  int scale = 1;
};

AskedWindow Asked(GdkWindow* gdkWindow) {
  return {GDK_WINDOW_XDISPLAY(gdkWindow), GDK_WINDOW_XID(gdkWindow),
          std::max(1, gdk_window_get_scale_factor(gdkWindow))};
}

bool ReadFrameExtents(const AskedWindow& window, FrameExtents& out) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  const Atom atom = XInternAtom(window.display, "_NET_FRAME_EXTENTS", False);
  // The window may be gone by the time the property is read.
  GdkDisplay* gdkDisplay = gdk_x11_lookup_xdisplay(window.display);
  gdk_x11_display_error_trap_push(gdkDisplay);
  const int status = XGetWindowProperty(window.display, window.xid, atom, 0, 4, False, XA_CARDINAL,
                                        &type, &format, &count, &remaining, &data);
  gdk_x11_display_error_trap_pop_ignored(gdkDisplay);
  const bool ok = status == Success && data != nullptr && format == 32 && count == 4;
  if (ok) {
    const long* v = reinterpret_cast<const long*>(data);
    out.left = static_cast<int>(v[0]) / window.scale;
    out.right = static_cast<int>(v[1]) / window.scale;
    out.top = static_cast<int>(v[2]) / window.scale;
    out.bottom = static_cast<int>(v[3]) / window.scale;
  }
  if (data != nullptr) XFree(data);
  return ok;
}

// The window whose answer is still to be read: it is read when the extents
// are first needed, so the round trip to the window manager overlaps the
// program's own start-up work. Only its X window is kept (a window gone by
// then has no answer); the stand-in asked about at start-up is destroyed
// then.
AskedWindow g_asking;
Window g_standIn = 0;

void SendFrameExtentsRequest(const AskedWindow& window, Atom requestAtom) {
  XEvent request = {};
  request.xclient.type = ClientMessage;
  request.xclient.window = window.xid;
  request.xclient.message_type = requestAtom;
  request.xclient.format = 32;
  XSendEvent(window.display, DefaultRootWindow(window.display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &request);
  XFlush(window.display);
  g_asking = window;
}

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
  if (g_asking.display != nullptr) {
    const AskedWindow asking = g_asking;
    g_asking = AskedWindow();
    // One look: a manager that has not answered by now may never answer,
    // and the window is corrected once its frame is known.
    XSync(asking.display, False);
    FrameExtents answer;
    if (ReadFrameExtents(asking, answer)) g_extents = answer;
    if (g_standIn != 0) XDestroyWindow(asking.display, g_standIn);
    g_standIn = 0;
  }
  return g_extents;
}

void AskFrameExtentsAhead() {
  GdkDisplay* gdkDisplay = gdk_display_get_default();
  if (gdkDisplay == nullptr || !GDK_IS_X11_DISPLAY(gdkDisplay) || g_standIn != 0) return;
  Display* display = GDK_DISPLAY_XDISPLAY(gdkDisplay);
  // Plain X requests, one round trip in all (for the names): the window's
  // thread is on its way to starting the engine. A manager that does not
  // know the request ignores it.
  char* names[] = {const_cast<char*>("_MOTIF_WM_HINTS"), const_cast<char*>("_NET_REQUEST_FRAME_EXTENTS")};
  Atom atoms[2] = {0, 0};
  if (!XInternAtoms(display, names, 2, False, atoms)) return;
  XSetWindowAttributes attributes = {};
  g_standIn = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, CopyFromParent,
                            InputOutput, CopyFromParent, 0, &attributes);
  // A window with no type and no owner is a normal one; its decorations and
  // functions are a main window's, written as GDK writes them (the Motif
  // hints: flags, functions, decorations, input mode, status).
  const WindowManagerHints hints =
      WindowManagerHintsFor(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
  constexpr long kFunctionsAndDecorations = 1 | 2;
  const long motif[5] = {kFunctionsAndDecorations, hints.functions, hints.decorations, 0, 0};
  XChangeProperty(display, g_standIn, atoms[0], atoms[0], 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(motif), 5);
  GdkWindow* root = gdk_screen_get_root_window(gdk_display_get_default_screen(gdkDisplay));
  SendFrameExtentsRequest({display, g_standIn, std::max(1, gdk_window_get_scale_factor(root))}, atoms[1]);
}

void MeasureFrameExtents(GtkWidget* widget) {
  GdkWindow* gdkWindow = gtk_widget_get_window(widget);
  if (gdkWindow == nullptr || !GDK_IS_X11_WINDOW(gdkWindow)) return;
  if (!gdk_x11_screen_supports_net_wm_hint(
          gdk_window_get_screen(gdkWindow), gdk_atom_intern_static_string("_NET_REQUEST_FRAME_EXTENTS")))
    return;
  SendFrameExtentsRequest(Asked(gdkWindow),
                          XInternAtom(GDK_WINDOW_XDISPLAY(gdkWindow), "_NET_REQUEST_FRAME_EXTENTS", False));
}

void CorrectPlacementForFrame(HWND h) {
  if (!h->placementPending) return;
  GdkWindow* gdkWindow = gtk_widget_get_window(h->window);
  if (gdkWindow == nullptr || !GDK_IS_X11_WINDOW(gdkWindow)) {
    h->placementPending = false;  // the compositor places Wayland windows
    return;
  }
  FrameExtents real;
  if (!ReadFrameExtents(Asked(gdkWindow), real)) return;  // not managed yet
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
