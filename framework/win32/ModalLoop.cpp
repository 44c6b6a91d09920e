// The modal message loop of a dialog. It is the class library's own rather
// than the system's DialogBox loop, so that windows inside the dialog (the
// browser control) see their keyboard messages before the dialog manager does,
// and so that EndDialog ends the loop only after the handler that called it
// has returned.
#include "framework/core/Backend.h"
#include "framework/core/Dialog.h"
#include "framework/core/HtmlView.h"

namespace {

// Typing keys bound for a page. The dialog manager would take Tab, the arrow
// keys, Enter and Escape as its own (moving between controls, IDOK, IDCANCEL)
// and the page would never see them; the page does its own keyboard handling,
// so these go to it as they are. System keys (Alt+F4, Alt+Space) still take
// the dialog's road.
bool IsKeyForPage(const MSG& msg, HWND hDlg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_KEYUP && msg.message != WM_CHAR)
    return false;
  for (HWND hWnd = msg.hwnd; hWnd != nullptr && hWnd != hDlg; hWnd = GetParent(hWnd)) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CHtmlView))) return hWnd != msg.hwnd;
  }
  return false;
}

// Offers the message to the objects of the windows from its target up to the
// dialog; the first that uses it ends the offer.
bool PreTranslate(MSG& msg, HWND hDlg) {
  for (HWND hWnd = msg.hwnd; hWnd != nullptr; hWnd = GetParent(hWnd)) {
    if (CWnd* pWnd = CWnd::FromHandlePermanent(hWnd)) {
      if (pWnd->PreTranslateMessage(&msg)) return true;
    }
    if (hWnd == hDlg || (GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) == 0) break;
  }
  return false;
}

}  // namespace

void FxRunModalLoop(CDialog* pDialog) {
  HWND hDlg = pDialog->m_hWnd;
  // The dialog manager shows a dialog whose template is visible; any other is
  // shown when its loop starts.
  if (hDlg != nullptr && !IsWindowVisible(hDlg)) {
    ShowWindow(hDlg, SW_SHOWNORMAL);
    UpdateWindow(hDlg);
  }

  MSG msg;
  while (pDialog->ContinueModal()) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == -1) break;
    if (got == 0) {
      // Someone asked the thread to quit: end this loop, and leave the request
      // for every loop outside it.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (PreTranslate(msg, hDlg)) continue;
    if (hDlg != nullptr && IsWindow(hDlg) && !IsKeyForPage(msg, hDlg) &&
        IsDialogMessageW(hDlg, &msg))
      continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void FxWakeModalLoop(CDialog* pDialog) {
  // Anything in the queue makes GetMessage return, so the loop looks at
  // ContinueModal again.
  if (pDialog->m_hWnd != nullptr)
    PostMessageW(pDialog->m_hWnd, WM_NULL, 0, 0);
  else
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}
