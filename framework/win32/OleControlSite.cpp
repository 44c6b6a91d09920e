#include "framework/win32/OleControlSite.h"

FxOleControlSite::FxOleControlSite(HWND hContainer, HWND hFrame)
    : m_hContainer(hContainer), m_pFrame(FxComPtr<FxOleInPlaceFrame>::Adopt(new FxOleInPlaceFrame(hFrame))) {}

void FxOleControlSite::Detach() {
  m_hContainer = nullptr;
  m_pFrame->Detach();
}

// ---- IUnknown

STDMETHODIMP FxOleControlSite::QueryInterface(REFIID riid, void** ppv) {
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

STDMETHODIMP_(ULONG) FxOleControlSite::AddRef() {
  return static_cast<ULONG>(InterlockedIncrement(&m_cRef));
}

STDMETHODIMP_(ULONG) FxOleControlSite::Release() {
  const LONG count = InterlockedDecrement(&m_cRef);
  if (count == 0) delete this;
  return static_cast<ULONG>(count);
}

// ---- IOleClientSite: the control is never saved, linked or laid out anew.

STDMETHODIMP FxOleControlSite::SaveObject() { return E_NOTIMPL; }

STDMETHODIMP FxOleControlSite::GetMoniker(DWORD, DWORD, IMoniker** ppmk) {
  if (ppmk != nullptr) *ppmk = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP FxOleControlSite::GetContainer(IOleContainer** ppContainer) {
  if (ppContainer != nullptr) *ppContainer = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP FxOleControlSite::ShowObject() { return S_OK; }
STDMETHODIMP FxOleControlSite::OnShowWindow(BOOL) { return S_OK; }
STDMETHODIMP FxOleControlSite::RequestNewObjectLayout() { return E_NOTIMPL; }

// ---- IOleWindow

STDMETHODIMP FxOleControlSite::GetWindow(HWND* phwnd) {
  if (phwnd == nullptr) return E_POINTER;
  *phwnd = m_hContainer;
  return m_hContainer != nullptr ? S_OK : E_FAIL;
}

STDMETHODIMP FxOleControlSite::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

// ---- IOleInPlaceSite: the control fills the container window.

STDMETHODIMP FxOleControlSite::CanInPlaceActivate() {
  return m_hContainer != nullptr ? S_OK : S_FALSE;
}

STDMETHODIMP FxOleControlSite::OnInPlaceActivate() { return S_OK; }
STDMETHODIMP FxOleControlSite::OnUIActivate() { return S_OK; }

STDMETHODIMP FxOleControlSite::GetWindowContext(IOleInPlaceFrame** ppFrame,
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

STDMETHODIMP FxOleControlSite::Scroll(SIZE) { return E_NOTIMPL; }
STDMETHODIMP FxOleControlSite::OnUIDeactivate(BOOL) { return S_OK; }
STDMETHODIMP FxOleControlSite::OnInPlaceDeactivate() { return S_OK; }
STDMETHODIMP FxOleControlSite::DiscardUndoState() { return E_NOTIMPL; }
STDMETHODIMP FxOleControlSite::DeactivateAndUndo() { return E_NOTIMPL; }
// The container decides the control's size (FxWebBrowserHost::SetBounds).
STDMETHODIMP FxOleControlSite::OnPosRectChange(LPCRECT) { return S_OK; }

// ---- IDocHostUIHandler: every default of the control is kept.

// S_FALSE: the control shows its own context menu.
STDMETHODIMP FxOleControlSite::ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) {
  return S_FALSE;
}

STDMETHODIMP FxOleControlSite::GetHostInfo(DOCHOSTUIINFO* pInfo) {
  if (pInfo == nullptr) return E_POINTER;
  // The control's own border and scroll bars stay; the view hides the border
  // by placing the control over its edges.
  pInfo->dwFlags = 0;
  pInfo->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
  return S_OK;
}

// S_FALSE: the control shows its own user interface.
STDMETHODIMP FxOleControlSite::ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*,
                                      IOleInPlaceFrame*, IOleInPlaceUIWindow*) {
  return S_FALSE;
}

STDMETHODIMP FxOleControlSite::HideUI() { return S_OK; }
STDMETHODIMP FxOleControlSite::EnableModeless(BOOL) { return S_OK; }
STDMETHODIMP FxOleControlSite::UpdateUI() { return S_OK; }
STDMETHODIMP FxOleControlSite::OnDocWindowActivate(BOOL) { return S_OK; }
STDMETHODIMP FxOleControlSite::OnFrameWindowActivate(BOOL) { return S_OK; }
STDMETHODIMP FxOleControlSite::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) { return S_OK; }

// S_FALSE: the host declines every accelerator, so the control's key commands stay.
STDMETHODIMP FxOleControlSite::TranslateAccelerator(LPMSG, const GUID*, DWORD) { return S_FALSE; }

STDMETHODIMP FxOleControlSite::GetOptionKeyPath(LPOLESTR* pchKey, DWORD) {
  if (pchKey != nullptr) *pchKey = nullptr;
  return S_FALSE;
}

STDMETHODIMP FxOleControlSite::GetDropTarget(IDropTarget*, IDropTarget** ppDropTarget) {
  if (ppDropTarget != nullptr) *ppDropTarget = nullptr;
  return E_NOTIMPL;
}

// Page scripts get no host object.
STDMETHODIMP FxOleControlSite::GetExternal(IDispatch** ppDispatch) {
  if (ppDispatch != nullptr) *ppDispatch = nullptr;
  return S_FALSE;
}

STDMETHODIMP FxOleControlSite::TranslateUrl(DWORD, LPWSTR, LPWSTR* ppchURLOut) {
  if (ppchURLOut != nullptr) *ppchURLOut = nullptr;
  return S_FALSE;
}

STDMETHODIMP FxOleControlSite::FilterDataObject(IDataObject*, IDataObject** ppDORet) {
  if (ppDORet != nullptr) *ppDORet = nullptr;
  return S_FALSE;
}
