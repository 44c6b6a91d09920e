// The HTML view's browser on Windows: the system WebBrowser control, in place
// in a container window of the view, with our own small OLE container around
// it (OleControlSite) and its events received by WebBrowserEventSink.
#include <exdisp.h>
#include <ocidl.h>

#include "framework/core/Backend.h"
#include "framework/core/BrowserHost.h"
#include "framework/core/Probe.h"
#include "framework/core/Wnd.h"
#include "framework/win32/ComPtr.h"
#include "framework/win32/OleControlSite.h"
#include "framework/win32/Resources.h"
#include "framework/win32/WebBrowserEventSink.h"

namespace fxwin32 {
namespace {

const wchar_t kContainerClassName[] = L"FxBrowserContainer";

LPCWSTR RegisterContainerClass() {
  static ATOM atom = 0;
  if (atom == 0) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = InstanceHandle();
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    wc.lpszClassName = kContainerClassName;
    atom = RegisterClassExW(&wc);
  }
  return kContainerClassName;
}

// A VARIANT that frees what it holds.
class Variant {
 public:
  Variant() { VariantInit(&m_v); }
  ~Variant() { VariantClear(&m_v); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  VARIANT* get() { return &m_v; }

  void SetText(LPCTSTR text) {
    VariantClear(&m_v);
    if (text == nullptr) return;  // absent: VT_EMPTY
    V_VT(&m_v) = VT_BSTR;
    V_BSTR(&m_v) = SysAllocString(text);
  }
  void SetNumber(LONG value) {
    VariantClear(&m_v);
    V_VT(&m_v) = VT_I4;
    V_I4(&m_v) = value;
  }
  void SetBytes(const void* data, DWORD size) {
    VariantClear(&m_v);
    if (data == nullptr || size == 0) return;
    SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, size);
    if (array == nullptr) return;
    void* target = nullptr;
    if (SUCCEEDED(SafeArrayAccessData(array, &target))) {
      CopyMemory(target, data, size);
      SafeArrayUnaccessData(array);
    }
    V_VT(&m_v) = VT_ARRAY | VT_UI1;
    V_ARRAY(&m_v) = array;
  }

 private:
  VARIANT m_v;
};

class WebBrowserHost final : public FxBrowserHost {
 public:
  WebBrowserHost() = default;
  WebBrowserHost(const WebBrowserHost&) = delete;
  WebBrowserHost& operator=(const WebBrowserHost&) = delete;
  ~WebBrowserHost() override { Teardown(); }

  bool Start(CWnd* pView, FxBrowserEvents& events, const RECT& rect);

  void Navigate(LPCTSTR lpszURL, DWORD dwFlags, LPCTSTR lpszTargetFrameName, LPCTSTR lpszHeaders,
                const void* lpvPostData, DWORD dwPostDataLen) override;
  void SetBounds(const RECT& rect) override;
  BOOL TranslateAccelerator(void* pPlatformMessage) override;

 protected:
  void TakeFocus() override;

 private:
  void Teardown();
  HWND FocusTarget() const;

  bool m_bOleInitialized = false;
  HWND m_hContainer = nullptr;
  ComPtr<OleControlSite> m_pSite;
  ComPtr<WebBrowserEventSink> m_pSink;
  ComPtr<IOleObject> m_pOleObject;
  ComPtr<IWebBrowser2> m_pWebBrowser;
  ComPtr<IConnectionPoint> m_pEventsPoint;
  DWORD m_dwEventsCookie = 0;
};

bool WebBrowserHost::Start(CWnd* pView, FxBrowserEvents& events, const RECT& rect) {
  // The thread may have COM already; anything but the single-threaded
  // apartment OLE needs is a failure.
  if (FAILED(OleInitialize(nullptr))) return false;
  m_bOleInitialized = true;

  m_hContainer = CreateWindowExW(
      0, RegisterContainerClass(), nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
      rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, pView->m_hWnd,
      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)), InstanceHandle(),
      nullptr);
  if (m_hContainer == nullptr) return false;

  if (FAILED(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                              m_pOleObject.PutVoid())))
    return false;

  m_pSite = ComPtr<OleControlSite>::Adopt(
      new OleControlSite(m_hContainer, GetAncestor(pView->m_hWnd, GA_ROOT)));
  if (FAILED(m_pOleObject->SetClientSite(m_pSite.Get()))) return false;

  RECT client;
  GetClientRect(m_hContainer, &client);
  if (FAILED(m_pOleObject->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, m_pSite.Get(), 0, m_hContainer,
                                  &client)))
    return false;

  if (FAILED(m_pOleObject.QueryInterface(IID_IWebBrowser2, m_pWebBrowser))) return false;

  ComPtr<IConnectionPointContainer> pPoints;
  if (FAILED(m_pOleObject.QueryInterface(IID_IConnectionPointContainer, pPoints)) ||
      FAILED(pPoints->FindConnectionPoint(DIID_DWebBrowserEvents2, m_pEventsPoint.Put())))
    return false;
  m_pSink = ComPtr<WebBrowserEventSink>::Adopt(new WebBrowserEventSink(events));
  if (FAILED(m_pEventsPoint->Advise(m_pSink.Get(), &m_dwEventsCookie))) {
    m_dwEventsCookie = 0;
    return false;
  }
  return true;
}

void WebBrowserHost::Teardown() {
  // Stop the events first: nothing may reach a view that is going away.
  if (m_pSink) m_pSink->Disconnect();
  if (m_pEventsPoint && m_dwEventsCookie != 0) m_pEventsPoint->Unadvise(m_dwEventsCookie);
  m_dwEventsCookie = 0;
  m_pEventsPoint.Reset();

  if (m_pOleObject) {
    ComPtr<IOleInPlaceObject> pInPlace;
    if (SUCCEEDED(m_pOleObject.QueryInterface(IID_IOleInPlaceObject, pInPlace)))
      pInPlace->InPlaceDeactivate();
    m_pOleObject->Close(OLECLOSE_NOSAVE);
    m_pOleObject->SetClientSite(nullptr);
  }
  m_pWebBrowser.Reset();
  m_pOleObject.Reset();
  if (m_pSite) m_pSite->Detach();
  m_pSite.Reset();
  m_pSink.Reset();

  if (m_hContainer != nullptr && IsWindow(m_hContainer)) DestroyWindow(m_hContainer);
  m_hContainer = nullptr;
  if (m_bOleInitialized) OleUninitialize();
  m_bOleInitialized = false;
}

void WebBrowserHost::Navigate(LPCTSTR lpszURL, DWORD dwFlags, LPCTSTR lpszTargetFrameName,
                                LPCTSTR lpszHeaders, const void* lpvPostData,
                                DWORD dwPostDataLen) {
  if (!m_pWebBrowser) return;
  Variant url, flags, targetFrame, postData, headers;
  url.SetText(lpszURL != nullptr ? lpszURL : L"");
  flags.SetNumber(static_cast<LONG>(dwFlags));
  targetFrame.SetText(lpszTargetFrameName);
  postData.SetBytes(lpvPostData, dwPostDataLen);
  headers.SetText(lpszHeaders);
  // The outcome is reported only through the events.
  m_pWebBrowser->Navigate2(url.get(), flags.get(), targetFrame.get(), postData.get(), headers.get());
}

void WebBrowserHost::SetBounds(const RECT& rect) {
  if (m_hContainer == nullptr) return;
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  MoveWindow(m_hContainer, rect.left, rect.top, width, height, TRUE);
  // The control fills the container.
  ComPtr<IOleInPlaceObject> pInPlace;
  if (m_pOleObject && SUCCEEDED(m_pOleObject.QueryInterface(IID_IOleInPlaceObject, pInPlace))) {
    const RECT bounds = {0, 0, width, height};
    pInPlace->SetObjectRects(&bounds, &bounds);
  }
}

BOOL WebBrowserHost::TranslateAccelerator(void* pPlatformMessage) {
  auto* msg = static_cast<MSG*>(pPlatformMessage);
  if (msg == nullptr || !m_pWebBrowser) return FALSE;
  if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return FALSE;
  ComPtr<IOleInPlaceActiveObject> pActive;
  if (FAILED(m_pWebBrowser.QueryInterface(IID_IOleInPlaceActiveObject, pActive))) return FALSE;
  const BOOL used = pActive->TranslateAccelerator(msg) == S_OK ? TRUE : FALSE;
  FxProbeLog("key message=%u vk=%lu %s", msg->message, static_cast<unsigned long>(msg->wParam),
             used ? "used" : "passed");
  return used;
}

void WebBrowserHost::TakeFocus() {
  if (!m_pOleObject || !m_pWebBrowser || m_hContainer == nullptr) return;
  // UI activation makes the control the frame's active object, the one its
  // keys are offered to, and lets it take the focus itself.
  RECT client;
  GetClientRect(m_hContainer, &client);
  m_pOleObject->DoVerb(OLEIVERB_UIACTIVATE, nullptr, m_pSite.Get(), 0, m_hContainer, &client);
  HWND hFocus = ::GetFocus();
  if (hFocus != nullptr && IsChild(m_hContainer, hFocus)) return;
  ::SetFocus(FocusTarget());
}

// The window of an OLE object (IOleWindow), or null.
HWND WindowOf(IUnknown* pObject) {
  ComPtr<IOleWindow> pWindow;
  HWND hWindow = nullptr;
  if (pObject == nullptr || FAILED(pObject->QueryInterface(IID_IOleWindow, pWindow.PutVoid())) ||
      FAILED(pWindow->GetWindow(&hWindow)))
    return nullptr;
  return hWindow;
}

// The window that reads the page's keys, as the control names it: the window
// of its document in place, else the control's own in-place window. Never a
// window found by position among the control's children: on older versions
// of the control the first of those can be a frame's window or a page's
// windowed list box.
HWND WebBrowserHost::FocusTarget() const {
  ComPtr<IDispatch> pDocument;
  HWND hTarget = nullptr;
  if (SUCCEEDED(m_pWebBrowser->get_Document(pDocument.Put()))) hTarget = WindowOf(pDocument.Get());
  if (hTarget == nullptr) hTarget = WindowOf(m_pOleObject.Get());
  // Only a window inside the container; the container itself when the
  // control has made none.
  if (hTarget == nullptr || !IsChild(m_hContainer, hTarget)) hTarget = m_hContainer;
  return hTarget;
}

}  // namespace
}  // namespace fxwin32

std::unique_ptr<FxBrowserHost> FxCreateBrowserHost(CWnd* pView, FxBrowserEvents& events,
                                                   const RECT& rect) {
  auto host = std::make_unique<fxwin32::WebBrowserHost>();
  if (!host->Start(pView, events, rect)) return nullptr;  // the destructor undoes what was done
  return host;
}
