// Windows on GTK: the window records, message delivery, and the CWnd window
// operations with the Windows semantics the program relies on.
#include <algorithm>
#include <unordered_set>

#include "framework/core/Menu.h"
#include "framework/core/Probe.h"
#include "framework/core/Wnd.h"
#include "framework/gtk/Text.h"
#include "framework/gtk/WindowRecord.h"

namespace fxgtk {

namespace {
std::unordered_set<HWND>& LiveWindows() {
  static std::unordered_set<HWND> live;
  return live;
}
}  // namespace

HWND NewWindowRecord() {
  HWND hWnd = new HWND__;
  LiveWindows().insert(hWnd);
  return hWnd;
}

bool IsLiveWindow(HWND hWnd) { return hWnd != nullptr && LiveWindows().count(hWnd) != 0; }

void DeleteWindowRecord(HWND hWnd) {
  LiveWindows().erase(hWnd);
  delete hWnd;
}

LRESULT Send(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsLiveWindow(hWnd)) return 0;
  if (CWnd* pWnd = CWnd::FromHandlePermanent(hWnd))
    return FxCallWindowProc(pWnd, hWnd, message, wParam, lParam);
  return DefaultProc(hWnd, message, wParam, lParam);
}

HWND TopLevelOf(HWND hWnd) {
  while (hWnd != nullptr && !hWnd->topLevel) hWnd = hWnd->parent;
  return hWnd;
}

HWND CreateChild(HWND parent, GtkWidget* widget, bool isContainer, DWORD style, DWORD exStyle,
                 int id, const RECT& rect) {
  HWND hWnd = NewWindowRecord();
  hWnd->parent = parent;
  hWnd->widget = widget;
  hWnd->client = isContainer ? widget : nullptr;
  hWnd->style = style | WS_CHILD;
  hWnd->exStyle = exStyle;
  hWnd->id = id;
  hWnd->rect = rect;
  parent->children.push_back(hWnd);
  g_object_ref_sink(widget);  // the record owns the widget until it is destroyed
  gtk_widget_set_size_request(widget, std::max<LONG>(0, rect.right - rect.left),
                              std::max<LONG>(0, rect.bottom - rect.top));
  gtk_layout_put(GTK_LAYOUT(parent->client), widget, rect.left, rect.top);
  if (style & WS_VISIBLE) gtk_widget_show(widget);
  return hWnd;
}

void NotifyPositionChanged(HWND hWnd, UINT swpFlags) {
  WINDOWPOS pos = {};
  pos.hwnd = hWnd;
  pos.x = hWnd->rect.left;
  pos.y = hWnd->rect.top;
  pos.cx = hWnd->rect.right - hWnd->rect.left;
  pos.cy = hWnd->rect.bottom - hWnd->rect.top;
  pos.flags = swpFlags;
  Send(hWnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  if (!IsLiveWindow(hWnd)) return;
  Send(hWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

namespace {

void SendDestroy(HWND hWnd) {
  hWnd->destroying = true;
  Send(hWnd, WM_DESTROY);
  const std::vector<HWND> children = hWnd->children;
  for (HWND child : children)
    if (IsLiveWindow(child)) SendDestroy(child);
}

void SendNcDestroy(HWND hWnd) {
  const std::vector<HWND> children = hWnd->children;
  for (HWND child : children)
    if (IsLiveWindow(child)) SendNcDestroy(child);
  Send(hWnd, WM_NCDESTROY);
  if (CWnd* pWnd = CWnd::FromHandlePermanent(hWnd)) FxWindowDestroyed(pWnd);
  if (hWnd->parent != nullptr && IsLiveWindow(hWnd->parent)) {
    auto& siblings = hWnd->parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), hWnd), siblings.end());
  }
  if (!hWnd->topLevel && hWnd->widget != nullptr) g_object_unref(hWnd->widget);
  if (hWnd->snapBackSource != 0) g_source_remove(hWnd->snapBackSource);
  if (hWnd->clientSizeSource != 0) g_source_remove(hWnd->clientSizeSource);
  DeleteWindowRecord(hWnd);
}

}  // namespace

void Destroy(HWND hWnd) {
  if (!IsLiveWindow(hWnd) || hWnd->destroying) return;
  SendDestroy(hWnd);
  // The widgets go before the objects learn that their windows are gone, as
  // the windows do on Windows.
  if (IsLiveWindow(hWnd) && hWnd->widget != nullptr) gtk_widget_destroy(hWnd->widget);
  if (IsLiveWindow(hWnd)) SendNcDestroy(hWnd);
}

}  // namespace fxgtk

using namespace fxgtk;

// ---- CWnd operations ---------------------------------------------------------

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext*) {
  if (pParentWnd == nullptr || !IsLiveWindow(pParentWnd->m_hWnd)) return FALSE;
  CREATESTRUCT cs = {};
  cs.hwndParent = pParentWnd->m_hWnd;
  cs.x = rect.left;
  cs.y = rect.top;
  cs.cx = rect.right - rect.left;
  cs.cy = rect.bottom - rect.top;
  cs.style = static_cast<LONG>(dwStyle);
  cs.lpszName = lpszWindowName;
  cs.lpszClass = lpszClassName;
  cs.hMenu = reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(nID));
  if (!PreCreateWindow(cs)) return FALSE;

  const RECT placed = {cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
  GtkWidget* layout = gtk_layout_new(nullptr, nullptr);
  HWND hWnd = CreateChild(cs.hwndParent, layout, true, static_cast<DWORD>(cs.style), cs.dwExStyle,
                          static_cast<int>(nID), placed);
  if (lpszWindowName) hWnd->text = lpszWindowName;
  Attach(hWnd);
  Send(hWnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs));
  Send(hWnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs));
  if (!IsLiveWindow(hWnd)) return FALSE;
  // A new window learns its size at once, as it does on Windows.
  hWnd->lastSizeWidth = cs.cx;
  hWnd->lastSizeHeight = cs.cy;
  Send(hWnd, WM_SIZE, 0, MAKELPARAM(cs.cx, cs.cy));
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  if (!IsLiveWindow(m_hWnd)) return FALSE;
  Destroy(m_hWnd);
  return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefaultProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return Send(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  CWnd* pItem = pParent ? pParent->GetDlgItem(static_cast<int>(nID)) : nullptr;
  if (pItem == nullptr || FromHandlePermanent(pItem->m_hWnd) != nullptr) return FALSE;
  return Attach(pItem->m_hWnd);
}

CWnd* CWnd::GetDlgItem(int nID) const {
  if (!IsLiveWindow(m_hWnd)) return nullptr;
  for (HWND child : m_hWnd->children)
    if (child->id == nID) return FromHandle(child);
  return nullptr;
}

CWnd* CWnd::GetParent() const {
  if (!IsLiveWindow(m_hWnd)) return nullptr;
  return FromHandle(m_hWnd->topLevel ? m_hWnd->owner : m_hWnd->parent);
}

BOOL CWnd::ShowWindow(int nCmdShow) {
  HWND h = m_hWnd;
  if (!IsLiveWindow(h)) return FALSE;
  const BOOL wasVisible = (h->style & WS_VISIBLE) ? TRUE : FALSE;
  if (!h->topLevel) {
    if (nCmdShow == SW_HIDE) {
      h->style &= ~WS_VISIBLE;
      gtk_widget_hide(h->widget);
    } else {
      h->style |= WS_VISIBLE;
      gtk_widget_show(h->widget);
    }
    return wasVisible;
  }

  // The state changes at once, as Windows reports it at once; the window
  // manager is brought to it afterwards.
  switch (nCmdShow) {
    case SW_HIDE:
      h->style &= ~WS_VISIBLE;
      gtk_widget_hide(h->window);
      return wasVisible;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
      h->iconic = true;
      break;
    case SW_SHOWMAXIMIZED:
      h->iconic = false;
      h->zoomed = true;
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      // Restoring a minimized window brings back the state it had before it
      // was minimized; the normal command always ends in the normal state.
      if (h->iconic && nCmdShow == SW_RESTORE)
        h->iconic = false;
      else
        h->iconic = h->zoomed = false;
      break;
    default:
      break;
  }
  h->style |= WS_VISIBLE;
  GtkWindow* w = GTK_WINDOW(h->window);
  gtk_widget_show(h->window);
  // Showing activates the window; asking an active window again would only
  // queue more work for the window manager.
  if (!h->iconic && !gtk_window_is_active(w)) gtk_window_present(w);
  SyncWindowState(h);
  // The new client size arrives when the manager has done its part; a
  // minimized window's client area is empty at once.
  NotifyPositionChanged(h, SWP_NOZORDER);
  return wasVisible;
}

BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }

BOOL CWnd::IsWindowVisible() const {
  return IsLiveWindow(m_hWnd) && (m_hWnd->style & WS_VISIBLE) ? TRUE : FALSE;
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  HWND h = m_hWnd;
  if (!IsLiveWindow(h)) return;
  nWidth = std::max(0, nWidth);
  nHeight = std::max(0, nHeight);
  h->rect = {x, y, x + nWidth, y + nHeight};
  if (h->topLevel) {
    // The rectangle is the outer frame, as on Windows; GTK sizes the client.
    const FrameExtents frame = CurrentFrameExtents();
    const int clientWidth = std::max(1, nWidth - frame.left - frame.right);
    const int clientHeight = std::max(1, nHeight - frame.top - frame.bottom);
    gtk_window_move(GTK_WINDOW(h->window), x, y);
    gtk_window_resize(GTK_WINDOW(h->window), clientWidth, clientHeight);
    h->normalClientWidth = clientWidth;
    h->normalClientHeight = clientHeight;
    h->snapBackFromWidth = h->snapBackFromHeight = -1;
    h->snapBackAttempts = 0;
    if (!gtk_widget_get_mapped(h->window)) {
      h->placementPending = true;
      h->placedRect = h->rect;
      h->placedFrame = frame;
    }
    if (!h->zoomed && !h->iconic) {
      h->clientWidth = clientWidth;
      h->clientHeight = clientHeight;
    }
  } else {
    gtk_layout_move(GTK_LAYOUT(h->parent->client), h->widget, x, y);
    gtk_widget_set_size_request(h->widget, nWidth, nHeight);
    FxProbeLog("move id=%d x=%d y=%d w=%d h=%d", h->id, x, y, nWidth, nHeight);
  }
  NotifyPositionChanged(h, SWP_NOZORDER | (bRepaint ? 0 : SWP_NOREDRAW));
  if (bRepaint && IsLiveWindow(h)) gtk_widget_queue_draw(h->widget);
}

void CWnd::GetClientRect(LPRECT lpRect) const {
  *lpRect = {0, 0, 0, 0};
  HWND h = m_hWnd;
  if (!IsLiveWindow(h)) return;
  if (h->topLevel) {
    // A minimized window has an empty client area.
    if (!h->iconic) *lpRect = {0, 0, h->clientWidth, h->clientHeight};
  } else {
    *lpRect = {0, 0, h->rect.right - h->rect.left, h->rect.bottom - h->rect.top};
  }
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
  *lpRect = {0, 0, 0, 0};
  if (IsLiveWindow(m_hWnd)) *lpRect = m_hWnd->rect;
}

DWORD CWnd::GetStyle() const { return IsLiveWindow(m_hWnd) ? m_hWnd->style : 0; }

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT) {
  if (!IsLiveWindow(m_hWnd)) return FALSE;
  const DWORD before = m_hWnd->style;
  const DWORD after = (before & ~dwRemove) | dwAdd;
  if ((dwAdd | dwRemove) & WS_THICKFRAME) m_hWnd->sizingBorderAsked = (dwAdd & WS_THICKFRAME) ? 1 : -1;
  FxProbeLog("style id=%d top=%d style=0x%08x", m_hWnd->id, m_hWnd->topLevel ? 1 : 0,
             static_cast<unsigned>(after));
  if (after == before) return FALSE;
  // Only the bits change; like a frame style changed on Windows without a
  // frame-change request, nothing is redrawn or moved until the next layout.
  m_hWnd->style = after;
  return TRUE;
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }

void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
  return reinterpret_cast<HICON>(
      SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
  if (!IsLiveWindow(m_hWnd)) return FALSE;
  const BOOL wasDisabled = m_hWnd->enabled ? FALSE : TRUE;
  m_hWnd->enabled = bEnable != FALSE;
  gtk_widget_set_sensitive(m_hWnd->topLevel ? m_hWnd->client : m_hWnd->widget, bEnable);
  return wasDisabled;
}

// ---- Services with the Windows semantics -----------------------------------------

BOOL IsWindow(HWND hWnd) { return IsLiveWindow(hWnd) ? TRUE : FALSE; }

BOOL IsIconic(HWND hWnd) { return IsLiveWindow(hWnd) && hWnd->topLevel && hWnd->iconic; }

BOOL IsZoomed(HWND hWnd) {
  return IsLiveWindow(hWnd) && hWnd->topLevel && hWnd->zoomed && !hWnd->iconic;
}

// A window that clips its children paints only where none of them covers
// it, as on Windows: invalidating it leaves the children alone. The content
// view is such a window, and the engine's view that covers it redraws itself
// whenever its page changes; drawing the whole page again for each of the
// view's own repaints cost a full-window composite on the window's thread,
// twice a navigation.
BOOL InvalidateRect(HWND hWnd, const RECT*, BOOL) {
  if (!IsLiveWindow(hWnd)) return FALSE;
  if (!(hWnd->style & WS_CLIPCHILDREN) || hWnd->client == nullptr) {
    gtk_widget_queue_draw(hWnd->widget);
    return TRUE;
  }
  GtkAllocation own;
  gtk_widget_get_allocation(hWnd->client, &own);
  const cairo_rectangle_int_t whole = {0, 0, own.width, own.height};
  cairo_region_t* uncovered = cairo_region_create_rectangle(&whole);
  GList* children = gtk_container_get_children(GTK_CONTAINER(hWnd->client));
  for (GList* child = children; child != nullptr; child = child->next) {
    if (!gtk_widget_get_visible(GTK_WIDGET(child->data))) continue;
    GtkAllocation covered;
    gtk_widget_get_allocation(GTK_WIDGET(child->data), &covered);
    const cairo_rectangle_int_t area = {covered.x, covered.y, covered.width, covered.height};
    cairo_region_subtract_rectangle(uncovered, &area);
  }
  g_list_free(children);
  if (!cairo_region_is_empty(uncovered)) gtk_widget_queue_draw_region(hWnd->client, uncovered);
  cairo_region_destroy(uncovered);
  return TRUE;
}

BOOL UpdateWindow(HWND hWnd) {
  if (!IsLiveWindow(hWnd)) return FALSE;
  FxProbeLog("repaint id=%d", hWnd->id);
  GdkWindow* gdkWindow = gtk_widget_get_window(hWnd->widget);
  // Painting what is invalid now, before returning, is what this call is for;
  // but a window is painted at once no more than once a frame. Requests that
  // follow within the same frame (a page firing navigations in a loop) are
  // painted together with GTK's next frame: painting hundreds of times a
  // second only piles up paint buffers that GTK keeps.
  constexpr gint64 kFrameMicroseconds = 1000000 / 60;
  const gint64 now = g_get_monotonic_time();
  if (gdkWindow != nullptr && now - hWnd->lastImmediatePaint >= kFrameMicroseconds) {
    hWnd->lastImmediatePaint = now;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_process_updates(gdkWindow, TRUE);
    G_GNUC_END_IGNORE_DEPRECATIONS
  }
  return TRUE;
}
