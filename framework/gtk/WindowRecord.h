// The back end's record of a window: what an HWND points to on GTK.
//
// A top-level window is a GtkWindow whose client area is a GtkLayout; a child
// window is a widget placed in its parent's client layout. Positions and sizes
// are kept here in Windows terms (a child's rectangle in its parent's client
// coordinates, a top-level's outer frame rectangle) and pushed to GTK.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "framework/core/Platform.h"

struct HMENU__;

namespace fxgtk {
// The left, right, top and bottom parts of the window manager's frame.
struct FrameExtents {
  int left = 0, right = 0, top = 0, bottom = 0;
};
}  // namespace fxgtk

struct HWND__ {
  bool topLevel = false;
  HWND parent = nullptr;  // child windows only
  HWND owner = nullptr;   // top-level windows only
  std::vector<HWND> children;

  GtkWidget* window = nullptr;  // top-level: the GtkWindow
  GtkWidget* client = nullptr;  // the GtkLayout children are placed in (null for plain controls)
  GtkWidget* widget = nullptr;  // what this window is: the GtkWindow, or the child's widget

  DWORD style = 0;
  DWORD exStyle = 0;
  int id = 0;
  int controlClass = 0;  // 0x80 button, 0x82 static, 0 for other windows
  std::wstring text;
  HICON iconImage = nullptr;  // for icon statics

  RECT rect = {0, 0, 0, 0};  // child: in parent client coordinates; top-level: outer frame
  int clientWidth = 0;       // top-level: client size while not minimized
  int clientHeight = 0;
  int normalClientWidth = 0;  // top-level: the client size the program asked for
  int normalClientHeight = 0;
  guint clientSizeSource = 0;  // pending report of a new client size
  guint snapBackSource = 0;   // pending return to that size after a drag
  int snapBackFromWidth = -1;  // the foreign client size last asked back from
  int snapBackFromHeight = -1;
  int snapBackAttempts = 0;    // how often asked back from that size
  int snapBackHeldLooks = 0;   // looks at a held button since the size last changed
  // The outer rectangle the program last placed the window at before it was
  // first shown, and the frame it reckoned with; corrected once the window
  // manager's real frame is known (FrameExtents.cpp).
  bool placementPending = false;
  RECT placedRect = {0, 0, 0, 0};
  fxgtk::FrameExtents placedFrame;
  int lastSizeWidth = -1;  // the size the last WM_SIZE reported
  int lastSizeHeight = -1;
  // The window's state as the program sees it: changed at once by
  // ShowWindow, as on Windows; the window manager follows (WindowState.cpp).
  bool iconic = false;
  bool zoomed = false;
  // What the window manager last reported, and the one request it is
  // working on, if any.
  bool managerIconic = false;
  bool managerZoomed = false;
  bool stateRequestInFlight = false;
  gint64 stateRequestTime = 0;
  bool enabled = true;
  bool isDialog = false;
  bool destroying = false;
  // The sizing border the program last asked for with ModifyStyle, whether
  // or not the bit changed then: +1 present, -1 absent, 0 never asked.
  int sizingBorderAsked = 0;

  gint64 lastImmediatePaint = 0;  // when UpdateWindow last painted synchronously

  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;
  HMENU systemMenu = nullptr;
};

namespace fxgtk {

HWND NewWindowRecord();
bool IsLiveWindow(HWND hWnd);
void DeleteWindowRecord(HWND hWnd);

// Sends a message to the window's object through its message map, or to the
// default processing when the program has no object for it.
LRESULT Send(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// The platform's default processing.
LRESULT DefaultProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// The top-level window a window belongs to.
HWND TopLevelOf(HWND hWnd);

// Creates a child window record inside parent's client area.
HWND CreateChild(HWND parent, GtkWidget* widget, bool isContainer, DWORD style, DWORD exStyle,
                 int id, const RECT& rect);

// Reports the window's position and size to its object (WM_WINDOWPOSCHANGING,
// WM_WINDOWPOSCHANGED and, through the default processing, WM_SIZE).
void NotifyPositionChanged(HWND hWnd, UINT swpFlags);

// Destroys the window and its children with the platform's message sequence.
void Destroy(HWND hWnd);

// Brings the window manager's state of a top-level window to the program's,
// one request at a time, so that however many changes the program makes, the
// manager ends in the state last asked for.
void SyncWindowState(HWND hWnd);
// The window manager reports a state: the answer to the request in flight, or
// a change of the user's, which the program adopts.
void ManagerReportedState(HWND hWnd, bool iconic, bool zoomed);

// The extents last known, the answer to a request in flight included if it
// has come; never waits for one.
FrameExtents CurrentFrameExtents();
// Asks the window manager for a realized window's extents, without waiting.
void MeasureFrameExtents(GtkWidget* window);
// Asks, without waiting, what frame the manager gives a window with a
// caption, a window menu and minimize and maximize boxes (a main window),
// before the program has a window of its own.
void AskFrameExtentsAhead();
// Moves a top-level window the program placed before it was shown, once the
// manager's real frame is known, to where the program would have put it had
// it known that frame.
void CorrectPlacementForFrame(HWND hWnd);
// Centres a box's frame over its owner's frame (X11; a Wayland compositor
// places boxes itself), the box's client area being the size given.
void CentreOverOwner(GtkWindow* box, HWND owner, int clientWidth, int clientHeight);

}  // namespace fxgtk
