#include "framework/win32/OleControlSite.h"

namespace fxwin32 {

OleControlSite::OleControlSite(HWND hContainer, HWND hFrame)
    : m_hContainer(hContainer), m_pFrame(ComPtr<OleInPlaceFrame>::Adopt(new OleInPlaceFrame(hFrame))) {}

void OleControlSite::Detach() {
  m_hContainer = nullptr;
  m_pFrame->Detach();
}

// ---- IUnknown

STDMETHODIMP OleControlSite::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleClientSite))
    *ppv = static_cast<IOleClientSite*>(this);
  else if (IsEqualIID(riid, IID_IOleWindow) || IsEqualIID(riid, IID_IOleInPlaceSite))
    *ppv = static_cast<IOleInPlaceSite*>(this);
  else if (IsEqualIID(riid, __uuidof(IDocHostUIHandler)))
    *ppv = static_cast<IDocHostUIHandler*>(this);
  else {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

// ---- IOleClientSite: the control is never saved, linked or laid out anew.

STDMETHODIMP OleControlSite::SaveObject() { return E_NOTIMPL; }

STDMETHODIMP OleControlSite::GetMoniker(DWORD, DWORD, IMoniker** ppmk) {
  if (ppmk != nullptr) *ppmk = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP OleControlSite::GetContainer(IOleContainer** ppContainer) {
  if (ppContainer != nullptr) *ppContainer = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP OleControlSite::ShowObject() { return S_OK; }
STDMETHODIMP OleControlSite::OnShowWindow(BOOL) { return S_OK; }
STDMETHODIMP OleControlSite::RequestNewObjectLayout() { return E_NOTIMPL; }

// ---- IOleWindow

STDMETHODIMP OleControlSite::GetWindow(HWND* phwnd) {
  if (phwnd == nullptr) return E_POINTER;
  *phwnd = m_hContainer;
  return m_hContainer != nullptr ? S_OK : E_FAIL;
}

STDMETHODIMP OleControlSite::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

// ---- IOleInPlaceSite: the control fills the container window.

STDMETHODIMP OleControlSite::CanInPlaceActivate() {
  return m_hContainer != nullptr ? S_OK : S_FALSE;
}

STDMETHODIMP OleControlSite::OnInPlaceActivate() { return S_OK; }
STDMETHODIMP OleControlSite::OnUIActivate() { return S_OK; }

STDMETHODIMP OleControlSite::GetWindowContext(IOleInPlaceFrame** ppFrame,
                                                IOleInPlaceUIWindow** ppDoc, LPRECT lprcPosRect,
                                                LPRECT lprcClipRect,
                                                LPOLEINPLACEFRAMEINFO lpFrameInfo) {
  if (ppFrame == nullptr || ppDoc == nullptr || lprcPosRect == nullptr || lprcClipRect == nullptr)
    return E_POINTER;
  *ppFrame = m_pFrame.Get();
  m_pFrame->AddRef();
  *ppDoc = nullptr;  // the frame is the only user-interface window
  RECT client = {0, 0, 0, 0};
  if (m_hContainer != nullptr) ::GetClientRect(m_hContainer, &client);
  *lprcPosRect = client;
  *lprcClipRect = client;
  if (lpFrameInfo != nullptr) {
    // cb is set by the caller.
    lpFrameInfo->fMDIApp = FALSE;
    HWND hFrame = nullptr;
    m_pFrame->GetWindow(&hFrame);
    lpFrameInfo->hwndFrame = hFrame;
    lpFrameInfo->haccel = nullptr;
    lpFrameInfo->cAccelEntries = 0;
  }
  return S_OK;
}

STDMETHODIMP OleControlSite::Scroll(SIZE) { return E_NOTIMPL; }
STDMETHODIMP OleControlSite::OnUIDeactivate(BOOL) { return S_OK; }
STDMETHODIMP OleControlSite::OnInPlaceDeactivate() { return S_OK; }
STDMETHODIMP OleControlSite::DiscardUndoState() { return E_NOTIMPL; }
STDMETHODIMP OleControlSite::DeactivateAndUndo() { return E_NOTIMPL; }
// The container decides the control's size (WebBrowserHost::SetBounds).
STDMETHODIMP OleControlSite::OnPosRectChange(LPCRECT) { return S_OK; }

// ---- IDocHostUIHandler: every default of the control is kept.

// S_FALSE: the control shows its own context menu.
STDMETHODIMP OleControlSite::ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) {
  return S_FALSE;
}

STDMETHODIMP OleControlSite::GetHostInfo(DOCHOSTUIINFO* pInfo) {
  if (pInfo == nullptr) return E_POINTER;
  // The control's own border and scroll bars stay; the view hides the border
  // by placing the control over its edges.
  pInfo->dwFlags = 0;
  pInfo->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
  return S_OK;
}

// S_FALSE: the control shows its own user interface.
STDMETHODIMP OleControlSite::ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*,
                                      IOleInPlaceFrame*, IOleInPlaceUIWindow*) {
  return S_FALSE;
}

STDMETHODIMP OleControlSite::HideUI() { return S_OK; }
STDMETHODIMP OleControlSite::EnableModeless(BOOL) { return S_OK; }
STDMETHODIMP OleControlSite::UpdateUI() { return S_OK; }
STDMETHODIMP OleControlSite::OnDocWindowActivate(BOOL) { return S_OK; }
STDMETHODIMP OleControlSite::OnFrameWindowActivate(BOOL) { return S_OK; }
STDMETHODIMP OleControlSite::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) { return S_OK; }

// S_FALSE: the host declines every accelerator, so the control's key commands stay.
STDMETHODIMP OleControlSite::TranslateAccelerator(LPMSG, const GUID*, DWORD) { return S_FALSE; }

STDMETHODIMP OleControlSite::GetOptionKeyPath(LPOLESTR* pchKey, DWORD) {
  if (pchKey != nullptr) *pchKey = nullptr;
  return S_FALSE;
}

STDMETHODIMP OleControlSite::GetDropTarget(IDropTarget*, IDropTarget** ppDropTarget) {
  if (ppDropTarget != nullptr) *ppDropTarget = nullptr;
  return E_NOTIMPL;
}

// Page scripts get no host object.
STDMETHODIMP OleControlSite::GetExternal(IDispatch** ppDispatch) {
  if (ppDispatch != nullptr) *ppDispatch = nullptr;
  return S_FALSE;
}

STDMETHODIMP OleControlSite::TranslateUrl(DWORD, LPWSTR, LPWSTR* ppchURLOut) {
  if (ppchURLOut != nullptr) *ppchURLOut = nullptr;
  return S_FALSE;
}

STDMETHODIMP OleControlSite::FilterDataObject(IDataObject*, IDataObject** ppDORet) {
  if (ppDORet != nullptr) *ppDORet = nullptr;
  return S_FALSE;
}

}  // namespace fxwin32
