#include "framework/win32/WindowProcedure.h"

#include "framework/win32/Resources.h"

namespace fxwin32 {

namespace {

const wchar_t kWindowClassName[] = L"FxWnd";
// The procedure a subclassed window had before, kept with the window itself so
// that it is found even when the window has outlived its object.
const wchar_t kSuperProcProperty[] = L"SuperWindowProc";

// The object whose window CreateWindowEx is making: it is attached on the
// window's first message, so it sees WM_GETMINMAXINFO, WM_NCCREATE and WM_CREATE.
CWnd* g_pWndBeingCreated = nullptr;

LPCWSTR RegisterWindowClass() {
  static ATOM atom = 0;
  if (atom == 0) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = WindowProcedure;
    wc.hInstance = InstanceHandle();
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    // No background brush: the class library's windows paint (or decline to
    // paint) their own background.
    wc.lpszClassName = kWindowClassName;
    atom = RegisterClassExW(&wc);
  }
  return kWindowClassName;
}

}  // namespace

WNDPROC SuperWindowProc(HWND hWnd) {
  const auto stored = reinterpret_cast<LONG_PTR>(GetPropW(hWnd, kSuperProcProperty));
  return stored != 0 ? reinterpret_cast<WNDPROC>(stored) : ::DefWindowProcW;
}

void SubclassWindow(HWND hWnd) {
  const LONG_PTR previous = GetWindowLongPtrW(hWnd, GWLP_WNDPROC);
  if (previous == reinterpret_cast<LONG_PTR>(WindowProcedure)) return;
  SetPropW(hWnd, kSuperProcProperty, reinterpret_cast<HANDLE>(previous));
  SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WindowProcedure));
}

LRESULT CALLBACK WindowProcedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
  if (pWnd == nullptr && g_pWndBeingCreated != nullptr) {
    pWnd = g_pWndBeingCreated;
    g_pWndBeingCreated = nullptr;
    pWnd->Attach(hWnd);
  }
  if (pWnd == nullptr) return CallWindowProcW(SuperWindowProc(hWnd), hWnd, message, wParam, lParam);

  if (message != WM_NCDESTROY) return FxCallWindowProc(pWnd, hWnd, message, wParam, lParam);

  // The last message: after its default processing the window is gone for the
  // object, which may delete itself (a view does).
  const bool subclassed = GetPropW(hWnd, kSuperProcProperty) != nullptr;
  const WNDPROC super = SuperWindowProc(hWnd);
  const LRESULT result = FxCallWindowProc(pWnd, hWnd, message, wParam, lParam);
  if (subclassed) {
    SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(super));
    RemovePropW(hWnd, kSuperProcProperty);
  }
  FxWindowDestroyed(pWnd);
  return result;
}

}  // namespace fxwin32

// CWnd's creation and default processing, over the procedure above.
using namespace fxwin32;

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  if (m_hWnd != nullptr) return FALSE;
  CREATESTRUCTW cs = {};
  cs.lpCreateParams = pContext;
  cs.hInstance = InstanceHandle();
  cs.hMenu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID));
  cs.hwndParent = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
  cs.cy = rect.bottom - rect.top;
  cs.cx = rect.right - rect.left;
  cs.y = rect.top;
  cs.x = rect.left;
  cs.style = dwStyle;
  cs.lpszName = lpszWindowName;
  cs.lpszClass = lpszClassName;
  if (!PreCreateWindow(cs)) return FALSE;
  const bool ownClass = cs.lpszClass == nullptr;
  if (ownClass) cs.lpszClass = RegisterWindowClass();

  CWnd* const outer = g_pWndBeingCreated;
  g_pWndBeingCreated = ownClass ? this : nullptr;
  HWND hWnd = CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx,
                              cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  g_pWndBeingCreated = outer;
  if (hWnd == nullptr) return FALSE;
  if (!ownClass && m_hWnd == nullptr) {
    // A window of another class: it is ours from now on, though it made its
    // first messages without us.
    Attach(hWnd);
    SubclassWindow(hWnd);
  }
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  if (m_hWnd == nullptr) return FALSE;
  return ::DestroyWindow(m_hWnd);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_hWnd == nullptr) return 0;
  return CallWindowProcW(SuperWindowProc(m_hWnd), m_hWnd, message, wParam, lParam);
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  if (pParent == nullptr || pParent->m_hWnd == nullptr) return FALSE;
  HWND hWnd = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
  if (hWnd == nullptr || !Attach(hWnd)) return FALSE;
  SubclassWindow(hWnd);
  return TRUE;
}
