/*
 * Maps the class library's painting onto cairo. PaintWindow wraps the cairo context it is given in
 * a device context on its own stack. It sends WM_ERASEBKGND with that context as the wParam, then
 * WM_PAINT. While WM_PAINT runs, the context is recorded by window, so a CPaintDC built inside the
 * handler picks it up. Brushes are a colour with two flags: stock ones are statics that
 * FxDeleteBrush leaves alone, and solid ones are heap objects that it deletes.
 */
#include "framework/gtk/Painting.h"

#include <map>

#include "framework/core/Backend.h"
#include "framework/core/Dc.h"
#include "framework/core/DialogEx.h"
#include "framework/core/Wnd.h"
#include "framework/gtk/Resources.h"
#include "framework/gtk/WindowRecord.h"

namespace fxgtk {

namespace {
// The device context of the window being painted, for its CPaintDC.
std::map<HWND, HDC__*>& PaintContexts() {
  static std::map<HWND, HDC__*> contexts;
  return contexts;
}

// Scales each 0–255 channel to cairo's 0–1 range, so RGB(240, 240, 240) becomes about 0.941 on
// each channel.
void SetSourceColor(cairo_t* cr, COLORREF color) {
  cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0,
                       GetBValue(color) / 255.0);
}
}  // namespace

HBRUSH DialogFaceBrush() {
  static HBRUSH__ face = {RGB(240, 240, 240), false, true};
  return &face;
}

void PaintWindow(HWND hWnd, cairo_t* cr) {
  HDC__ dc;
  dc.cr = cr;
  Send(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(&dc), 0);
  // If the window is no longer live after its erase handler, it gets no WM_PAINT and no context is
  // recorded for it.
  if (!IsLiveWindow(hWnd)) return;
  PaintContexts()[hWnd] = &dc;
  Send(hWnd, WM_PAINT);
  // The entry points at dc on this stack frame, so it must be gone before returning; a CPaintDC
  // made after this finds no context.
  PaintContexts().erase(hWnd);
}

}  // namespace fxgtk

using namespace fxgtk;

HGDIOBJ GetStockObject(int i) {
  static HBRUSH__ white = {RGB(255, 255, 255), false, true};
  static HBRUSH__ hollow = {0, true, true};
  switch (i) {
    case WHITE_BRUSH:
      return &white;
    case NULL_BRUSH:
      return &hollow;
    default:
      return nullptr;
  }
}

HBRUSH FxCreateSolidBrush(COLORREF color) { return new HBRUSH__{color, false, false}; }

void FxDeleteBrush(HBRUSH hBrush) {
  if (hBrush != nullptr && !hBrush->stock) delete hBrush;
}

BOOL FxFillRect(CDC* pDC, const RECT& rect, HBRUSH hBrush) {
  // A hollow brush paints nothing and reports FALSE, the same as a missing context or brush.
  if (pDC == nullptr || pDC->m_hDC == nullptr || hBrush == nullptr || hBrush->hollow) return FALSE;
  cairo_t* cr = pDC->m_hDC->cr;
  // Saving and restoring keeps the brush's colour from staying the source for later drawing on the
  // same context.
  cairo_save(cr);
  SetSourceColor(cr, hBrush->color);
  cairo_rectangle(cr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  cairo_fill(cr);
  cairo_restore(cr);
  return TRUE;
}

// GTK draws every control with the theme, which is what visual styles are.
bool FxVisualStylesActive() { return true; }

int CDC::SetBkMode(int nBkMode) {
  if (m_hDC == nullptr) return 0;
  const int previous = m_hDC->bkMode;
  m_hDC->bkMode = nBkMode;
  return previous;
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) {
  GdkPixbuf* pixbuf = IconPixbuf(hIcon);
  if (m_hDC == nullptr || pixbuf == nullptr) return FALSE;
  const int size = GetSystemMetrics(SM_CXICON);
  GdkPixbuf* scaled = gdk_pixbuf_scale_simple(pixbuf, size, size, GDK_INTERP_BILINEAR);
  gdk_cairo_set_source_pixbuf(m_hDC->cr, scaled, x, y);
  cairo_paint(m_hDC->cr);
  g_object_unref(scaled);
  return TRUE;
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd), m_pPaint(nullptr) {
  auto& contexts = PaintContexts();
  auto it = contexts.find(pWnd->m_hWnd);
  if (it != contexts.end()) m_hDC = it->second;
}

CPaintDC::~CPaintDC() { m_hDC = nullptr; }
