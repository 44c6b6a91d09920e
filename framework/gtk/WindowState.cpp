// Minimized, maximized and normal top-level windows under a window manager.
//
// On Windows a window's state changes the moment ShowWindow returns. Under X
// the window manager changes it later, and a program that asks quickly many
// times (a page that starts and ends flashcard mode hundreds of times) would
// queue up requests the manager works through long after the last one. So the
// program's state changes at once, and the manager gets one request at a time:
// when it answers, the next request brings it closer to the program's state.
#include "framework/core/Probe.h"
#include "framework/core/Wnd.h"
#include "framework/gtk/WindowRecord.h"

namespace fxgtk {

namespace {
// A request the manager does not carry out (a manager without maximizing, or
// none at all) stops holding back the next one after this long.
constexpr gint64 kRequestTimeoutMicroseconds = 1000 * 1000;
}  // namespace

void SyncWindowState(HWND h) {
  if (!IsLiveWindow(h) || !h->topLevel) return;
  const gint64 now = g_get_monotonic_time();
  if (h->stateRequestInFlight && now - h->stateRequestTime < kRequestTimeoutMicroseconds) return;

  GtkWindow* w = GTK_WINDOW(h->window);
  h->stateRequestInFlight = true;
  h->stateRequestTime = now;
  if (h->iconic && !h->managerIconic) {
    gtk_window_iconify(w);
  } else if (!h->iconic && h->managerIconic) {
    gtk_window_deiconify(w);
  } else if (h->zoomed && !h->managerZoomed) {
    gtk_window_maximize(w);
  } else if (!h->zoomed && h->managerZoomed) {
    gtk_window_unmaximize(w);
  } else {
    h->stateRequestInFlight = false;
  }
  if (h->stateRequestInFlight)
    FxProbeLog("state-request iconic=%d zoomed=%d", h->iconic ? 1 : 0, h->zoomed ? 1 : 0);
}

void ManagerReportedState(HWND h, bool iconic, bool zoomed) {
  const bool answer = h->stateRequestInFlight;
  h->managerIconic = iconic;
  h->managerZoomed = zoomed;
  h->stateRequestInFlight = false;
  if (answer) {
    // One step done; the next one, if the program wants more.
    SyncWindowState(h);
    return;
  }
  // The user (or the manager) changed the state: the program takes it over.
  if (iconic == h->iconic && zoomed == h->zoomed) return;
  h->iconic = iconic;
  h->zoomed = zoomed;
  NotifyPositionChanged(h, SWP_NOZORDER);
}

}  // namespace fxgtk
