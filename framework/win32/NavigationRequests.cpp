// Test builds only (FX_TEST_PROBE): lets an end-to-end test ask the content
// view to navigate, so that the navigation rules can be driven through the
// browser control's real before-navigation event where no page script runs.
//
// A test sends the main window WM_COPYDATA whose dwData is the value of the
// registered window message kRequestName and whose data is the URL in UTF-16.
// The main window is subclassed once it holds the content view, and the
// request is taken there, before the window's object sees it. The navigation
// itself starts later from the thread's message loop, the way a page's own
// navigation would, so the sender never waits for the rules or for a box they
// open. Each request is logged ("request n=<number> <url>") just before the
// view's Navigate2 call, so that a test can tell which events followed it.
#ifdef FX_TEST_PROBE

#include <deque>
#include <string>

#include "framework/core/Framework.h"
#include "framework/core/Probe.h"

namespace {

const wchar_t kRequestName[] = L"VelmoraTestNavigationRequest";

class NavigationRequests {
 public:
  NavigationRequests()
      : m_nRequestTag(RegisterWindowMessageW(kRequestName)),
        m_hWatch(SetWindowsHookExW(WH_CALLWNDPROC, &NavigationRequests::Watch, nullptr,
                                   GetCurrentThreadId())) {}
  ~NavigationRequests() {
    if (m_hWatch != nullptr) UnhookWindowsHookEx(m_hWatch);
    if (m_nTimer != 0) KillTimer(nullptr, m_nTimer);
  }
  NavigationRequests(const NavigationRequests&) = delete;
  NavigationRequests& operator=(const NavigationRequests&) = delete;

  static NavigationRequests& Instance();

 private:
  struct Request {
    unsigned long number;
    HWND hView;
    std::wstring url;
  };

  static LRESULT CALLBACK Watch(int nCode, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK MainWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
  static void CALLBACK StartNext(HWND, UINT, UINT_PTR, DWORD);

  // The content view: the child of the window whose object is an HTML view.
  static HWND FindHtmlView(HWND hWnd) {
    for (HWND hChild = GetWindow(hWnd, GW_CHILD); hChild != nullptr;
         hChild = GetWindow(hChild, GW_HWNDNEXT)) {
      CWnd* pChild = CWnd::FromHandlePermanent(hChild);
      if (pChild != nullptr && pChild->IsKindOf(RUNTIME_CLASS(CHtmlView))) return hChild;
    }
    return nullptr;
  }

  void Receive(HWND hMainWindow, const COPYDATASTRUCT& data);
  void Start();

  const UINT m_nRequestTag;
  HHOOK m_hWatch;
  HWND m_hMainWindow = nullptr;
  WNDPROC m_pfnMainWindowProc = nullptr;  // the procedure the main window had before
  UINT_PTR m_nTimer = 0;
  unsigned long m_nReceived = 0;
  std::deque<Request> m_pending;
};

// Constructed before the entry point runs, on the thread that will run the
// program's windows.
NavigationRequests g_navigationRequests;

NavigationRequests& NavigationRequests::Instance() { return g_navigationRequests; }

// Watches the messages sent to the thread's windows until one of them holds
// the content view; that is the main window, which is subclassed. The request
// cannot be taken in this hook itself: under Wine the hook does not get the
// data of a WM_COPYDATA sent from another process, only the window does.
LRESULT CALLBACK NavigationRequests::Watch(int nCode, WPARAM wParam, LPARAM lParam) {
  NavigationRequests& self = Instance();
  const LRESULT result = CallNextHookEx(self.m_hWatch, nCode, wParam, lParam);
  if (nCode != HC_ACTION || self.m_hMainWindow != nullptr) return result;
  const HWND hWnd = reinterpret_cast<const CWPSTRUCT*>(lParam)->hwnd;
  if (hWnd == nullptr || (GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) != 0 ||
      FindHtmlView(hWnd) == nullptr)
    return result;
  self.m_hMainWindow = hWnd;
  self.m_pfnMainWindowProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
      hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NavigationRequests::MainWindowProc)));
  UnhookWindowsHookEx(self.m_hWatch);
  self.m_hWatch = nullptr;
  return result;
}

LRESULT CALLBACK NavigationRequests::MainWindowProc(HWND hWnd, UINT message, WPARAM wParam,
                                                     LPARAM lParam) {
  NavigationRequests& self = Instance();
  if (message == WM_COPYDATA && lParam != 0) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (data->dwData == self.m_nRequestTag) {
      self.Receive(hWnd, *data);
      return TRUE;
    }
  }
  const WNDPROC previous = self.m_pfnMainWindowProc;
  if (message == WM_NCDESTROY) {
    self.m_hMainWindow = nullptr;
    self.m_pfnMainWindowProc = nullptr;
  }
  return CallWindowProcW(previous, hWnd, message, wParam, lParam);
}

// Only records the request: the sender is waiting, and the navigation may open
// a modal box.
void NavigationRequests::Receive(HWND hMainWindow, const COPYDATASTRUCT& data) {
  const HWND hView = FindHtmlView(hMainWindow);
  if (hView == nullptr || data.lpData == nullptr) return;
  std::wstring url(static_cast<const wchar_t*>(data.lpData), data.cbData / sizeof(wchar_t));
  while (!url.empty() && url.back() == L'\0') url.pop_back();
  m_pending.push_back({++m_nReceived, hView, url});
  if (m_nTimer == 0) m_nTimer = SetTimer(nullptr, 0, 0, &NavigationRequests::StartNext);
}

// A thread timer: dispatched by whichever message loop runs, the modal loop
// of a box the rules opened included.
void CALLBACK NavigationRequests::StartNext(HWND, UINT, UINT_PTR, DWORD) { Instance().Start(); }

void NavigationRequests::Start() {
  if (m_pending.empty()) return;
  // Taken off the queue before the navigation: its rules may run a message
  // loop that starts the next request.
  const Request request = m_pending.front();
  m_pending.pop_front();
  if (m_pending.empty() && m_nTimer != 0) {
    KillTimer(nullptr, m_nTimer);
    m_nTimer = 0;
  }
  CWnd* pView = CWnd::FromHandlePermanent(request.hView);
  if (pView == nullptr || !pView->IsKindOf(RUNTIME_CLASS(CHtmlView))) return;
  FxProbeLog("request n=%lu %s", request.number, FxProbeText(request.url).c_str());
  static_cast<CHtmlView*>(pView)->Navigate2(request.url.c_str());
}

}  // namespace

#endif  // FX_TEST_PROBE
