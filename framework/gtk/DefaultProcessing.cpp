// The platform's default processing of messages, as Windows does it for the
// messages the program sends on to it.
#include "framework/core/Backend.h"
#include "framework/core/Dc.h"
#include "framework/core/DialogEx.h"
#include "framework/gtk/Painting.h"
#include "framework/gtk/Resources.h"
#include "framework/gtk/WindowIcon.h"
#include "framework/gtk/WindowRecord.h"

namespace fxgtk {

namespace {

constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

LRESULT OnSysCommand(HWND h, WPARAM wParam) {
  switch (wParam & 0xFFF0) {
    case SC_CLOSE:
      Send(h, WM_CLOSE);
      break;
    case SC_MINIMIZE:
      CWnd::FromHandle(h)->ShowWindow(SW_MINIMIZE);
      break;
    case SC_MAXIMIZE:
      CWnd::FromHandle(h)->ShowWindow(SW_SHOWMAXIMIZED);
      break;
    case SC_RESTORE:
      CWnd::FromHandle(h)->ShowWindow(SW_RESTORE);
      break;
    case SC_MOVE:
      if (h->topLevel && !h->zoomed) {
        // Keyboard moving has no GTK counterpart; let the manager start a
        // move from the pointer's position instead.
        GdkDisplay* display = gtk_widget_get_display(h->window);
        GdkSeat* seat = gdk_display_get_default_seat(display);
        gint x = 0, y = 0;
        gdk_device_get_position(gdk_seat_get_pointer(seat), nullptr, &x, &y);
        gtk_window_begin_move_drag(GTK_WINDOW(h->window), 1, x, y, GDK_CURRENT_TIME);
      }
      break;
    default:
      break;
  }
  return 0;
}

LRESULT OnWindowPosChanged(HWND h) {
  // A window learns its new client size from WM_SIZE, sent only when the size changed.
  RECT client;
  CWnd::FromHandle(h)->GetClientRect(&client);
  const int width = client.right;
  const int height = client.bottom;
  if (width == h->lastSizeWidth && height == h->lastSizeHeight) return 0;
  h->lastSizeWidth = width;
  h->lastSizeHeight = height;
  const WPARAM type = h->topLevel && h->iconic   ? SIZE_MINIMIZED
                      : h->topLevel && h->zoomed ? SIZE_MAXIMIZED
                                                 : SIZE_RESTORED;
  Send(h, WM_SIZE, type, MAKELPARAM(width, height));
  return 0;
}

LRESULT OnEraseBackground(HWND h, WPARAM wParam) {
  // Dialogs are filled with the brush their colour request answers.
  HDC hdc = reinterpret_cast<HDC>(wParam);
  if (!h->isDialog || hdc == nullptr) return 0;
  HBRUSH brush = reinterpret_cast<HBRUSH>(
      Send(h, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(h)));
  RECT client;
  CWnd::FromHandle(h)->GetClientRect(&client);
  FxFillRect(CDC::FromHandle(hdc), client, brush ? brush : DialogFaceBrush());
  return 1;
}

}  // namespace

LRESULT DefaultProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsLiveWindow(h)) return 0;
  switch (message) {
    case WM_SYSCOMMAND:
      return OnSysCommand(h, wParam);
    case WM_CLOSE:
      // A dialog turns a close request into its Cancel command; other windows go.
      if (h->isDialog)
        Send(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
      else
        Destroy(h);
      return 0;
    case WM_WINDOWPOSCHANGED:
      return OnWindowPosChanged(h);
    case WM_ERASEBKGND:
      return OnEraseBackground(h, wParam);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<LRESULT>(DialogFaceBrush());
    case WM_SETICON: {
      if (!h->topLevel) return 0;
      HICON previous = wParam == ICON_BIG ? h->bigIcon : h->smallIcon;
      HICON icon = reinterpret_cast<HICON>(lParam);
      (wParam == ICON_BIG ? h->bigIcon : h->smallIcon) = icon;
      ApplyWindowIcons(h);
      return reinterpret_cast<LRESULT>(previous);
    }
    case WM_INITDIALOG:
      return TRUE;
    default:
      (void)lParam;
      return 0;
  }
}

}  // namespace fxgtk
