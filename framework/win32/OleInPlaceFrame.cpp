/*
 * The frame object an embedded control reaches through its in-place interfaces. QueryInterface
 * hands out one pointer for all four frame interfaces. GetWindow reports the top-level window
 * until Detach clears it. The border, menu and status calls either decline or accept without doing
 * anything.
 */
#include "framework/win32/OleInPlaceFrame.h"

namespace fxwin32 {

OleInPlaceFrame::OleInPlaceFrame(HWND hFrame) : m_hFrame(hFrame) {}

// ---- IUnknown

STDMETHODIMP OleInPlaceFrame::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  // One cast serves all four IIDs, because IOleInPlaceFrame derives from IOleInPlaceUIWindow,
  // which derives from IOleWindow and IUnknown.
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleWindow) ||
      IsEqualIID(riid, IID_IOleInPlaceUIWindow) || IsEqualIID(riid, IID_IOleInPlaceFrame)) {
    *ppv = static_cast<IOleInPlaceFrame*>(this);
    // The caller owns the reference it receives and must Release it.
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

// ---- IOleWindow: the top-level window, which owns the control's boxes.

STDMETHODIMP OleInPlaceFrame::GetWindow(HWND* phwnd) {
  if (phwnd == nullptr) return E_POINTER;
  *phwnd = m_hFrame;
  // Once Detach has run, the caller gets a null handle and E_FAIL.
  return m_hFrame != nullptr ? S_OK : E_FAIL;
}

STDMETHODIMP OleInPlaceFrame::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

// ---- IOleInPlaceUIWindow and IOleInPlaceFrame: no tools, menus or status bar.

STDMETHODIMP OleInPlaceFrame::GetBorder(LPRECT) { return INPLACE_E_NOTOOLSPACE; }
STDMETHODIMP OleInPlaceFrame::RequestBorderSpace(LPCBORDERWIDTHS) { return INPLACE_E_NOTOOLSPACE; }
STDMETHODIMP OleInPlaceFrame::SetBorderSpace(LPCBORDERWIDTHS pborderwidths) {
  // A null pointer asks for no border space at all, so only that request succeeds.
  return pborderwidths == nullptr ? S_OK : INPLACE_E_NOTOOLSPACE;
}
// The active object is not stored, so no reference is taken on it.
STDMETHODIMP OleInPlaceFrame::SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) { return S_OK; }
STDMETHODIMP OleInPlaceFrame::InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) { return E_NOTIMPL; }
STDMETHODIMP OleInPlaceFrame::SetMenu(HMENU, HOLEMENU, HWND) { return S_OK; }
STDMETHODIMP OleInPlaceFrame::RemoveMenus(HMENU) { return E_NOTIMPL; }
STDMETHODIMP OleInPlaceFrame::SetStatusText(LPCOLESTR) { return S_OK; }
STDMETHODIMP OleInPlaceFrame::EnableModeless(BOOL) { return S_OK; }
// The frame has no accelerators of its own.
STDMETHODIMP OleInPlaceFrame::TranslateAccelerator(LPMSG, WORD) { return S_FALSE; }

}  // namespace fxwin32
