#include "framework/win32/OleInPlaceFrame.h"

FxOleInPlaceFrame::FxOleInPlaceFrame(HWND hFrame) : m_hFrame(hFrame) {}

// ---- IUnknown

STDMETHODIMP FxOleInPlaceFrame::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleWindow) ||
      IsEqualIID(riid, IID_IOleInPlaceUIWindow) || IsEqualIID(riid, IID_IOleInPlaceFrame)) {
    *ppv = static_cast<IOleInPlaceFrame*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) FxOleInPlaceFrame::AddRef() {
  return static_cast<ULONG>(InterlockedIncrement(&m_cRef));
}

STDMETHODIMP_(ULONG) FxOleInPlaceFrame::Release() {
  const LONG count = InterlockedDecrement(&m_cRef);
  if (count == 0) delete this;
  return static_cast<ULONG>(count);
}

// ---- IOleWindow: the top-level window, which owns the control's boxes.

STDMETHODIMP FxOleInPlaceFrame::GetWindow(HWND* phwnd) {
  if (phwnd == nullptr) return E_POINTER;
  *phwnd = m_hFrame;
  return m_hFrame != nullptr ? S_OK : E_FAIL;
}

STDMETHODIMP FxOleInPlaceFrame::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

// ---- IOleInPlaceUIWindow and IOleInPlaceFrame: no tools, menus or status bar.

STDMETHODIMP FxOleInPlaceFrame::GetBorder(LPRECT) { return INPLACE_E_NOTOOLSPACE; }
STDMETHODIMP FxOleInPlaceFrame::RequestBorderSpace(LPCBORDERWIDTHS) { return INPLACE_E_NOTOOLSPACE; }
STDMETHODIMP FxOleInPlaceFrame::SetBorderSpace(LPCBORDERWIDTHS pborderwidths) {
  return pborderwidths == nullptr ? S_OK : INPLACE_E_NOTOOLSPACE;
}
STDMETHODIMP FxOleInPlaceFrame::SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) { return S_OK; }
STDMETHODIMP FxOleInPlaceFrame::InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) { return E_NOTIMPL; }
STDMETHODIMP FxOleInPlaceFrame::SetMenu(HMENU, HOLEMENU, HWND) { return S_OK; }
STDMETHODIMP FxOleInPlaceFrame::RemoveMenus(HMENU) { return E_NOTIMPL; }
STDMETHODIMP FxOleInPlaceFrame::SetStatusText(LPCOLESTR) { return S_OK; }
STDMETHODIMP FxOleInPlaceFrame::EnableModeless(BOOL) { return S_OK; }
// The frame has no accelerators of its own.
STDMETHODIMP FxOleInPlaceFrame::TranslateAccelerator(LPMSG, WORD) { return S_FALSE; }
