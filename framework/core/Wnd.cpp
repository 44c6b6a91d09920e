/*
 * Delivers platform messages to CWnd objects and keeps the table that ties each window handle to
 * its object. The back end enters through FxCallWindowProc, which makes the message current and
 * calls WindowProc. OnWndMsg sends WM_COMMAND to OnCommand and other messages to the message map,
 * and anything left unhandled falls to DefWindowProc. Default replays the current message, so the
 * stock handlers here act only while a message is being delivered. FxWindowDestroyed detaches a
 * dead window and then calls PostNcDestroy, which may delete the object.
 */
#include "framework/core/Wnd.h"

#include <unordered_map>

#include "framework/core/Dc.h"
#include "framework/core/WinApp.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace {

std::unordered_map<HWND, CWnd*>& PermanentMap() {
  // The map is a function-local static, built on first use, so it does not depend on the order in
  // which other files' static objects are initialised.
  static std::unordered_map<HWND, CWnd*> map;
  return map;
}

FxMessage g_currentMessage = {nullptr, WM_NULL, 0, 0};

}  // namespace

const FxMessage& FxCurrentMessage() { return g_currentMessage; }

void FxMapWindow(HWND hWnd, CWnd* pWnd) { PermanentMap()[hWnd] = pWnd; }

void FxUnmapWindow(HWND hWnd) { PermanentMap().erase(hWnd); }

LRESULT FxCallWindowProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Handlers can send messages of their own; each restores the one it interrupted.
  const FxMessage saved = g_currentMessage;
  g_currentMessage = {hWnd, message, wParam, lParam};
  const LRESULT result = pWnd->WindowProc(message, wParam, lParam);
  g_currentMessage = saved;
  return result;
}

void FxWindowDestroyed(CWnd* pWnd) {
  // The object is detached and forgotten as the main window before PostNcDestroy runs, because a
  // view deletes itself there and pWnd must not be touched afterwards.
  pWnd->Detach();
  if (CWinApp* pApp = AfxGetApp(); pApp != nullptr && pApp->m_pMainWnd == pWnd)
    pApp->m_pMainWnd = nullptr;
  pWnd->PostNcDestroy();
}

CWnd::CWnd() = default;

CWnd::~CWnd() {
  if (m_hWnd != nullptr) FxUnmapWindow(m_hWnd);
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
  auto& map = PermanentMap();
  auto it = map.find(hWnd);
  return it == map.end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
  if (hWnd == nullptr) return nullptr;
  if (CWnd* w = FromHandlePermanent(hWnd)) return w;
  // There is one shared object for all unmapped handles: the next FromHandle call for another such
  // handle rewrites the m_hWnd of the pointer returned earlier, so callers must not keep it.
  static CWnd temporary;
  temporary.m_hWnd = hWnd;
  return &temporary;
}

BOOL CWnd::Attach(HWND hWnd) {
  // Attach refuses a null handle and a second attach; call Detach first to rebind the object.
  if (hWnd == nullptr || m_hWnd != nullptr) return FALSE;
  m_hWnd = hWnd;
  FxMapWindow(hWnd, this);
  return TRUE;
}

HWND CWnd::Detach() {
  HWND hWnd = m_hWnd;
  if (hWnd != nullptr) FxUnmapWindow(hWnd);
  m_hWnd = nullptr;
  return hWnd;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

void CWnd::PostNcDestroy() {}

BOOL CWnd::PreTranslateMessage(void*) { return FALSE; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_COMMAND) {
    // When OnCommand returns FALSE, the command counts as not handled and WindowProc passes it to
    // DefWindowProc.
    if (!OnCommand(wParam, lParam)) return FALSE;
    if (pResult) *pResult = 0;
    return TRUE;
  }
  const FxMessageMapEntry* e = FindMessageEntry(message, 0);
  if (e == nullptr) return FALSE;
  const LRESULT result = e->pfnThunk(this, wParam, lParam);
  if (pResult) *pResult = result;
  return TRUE;
}

// Only the low word of wParam, the control or menu id, reaches OnCmdMsg; the notification code in
// the high word is dropped.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) { return OnCmdMsg(LOWORD(wParam)); }

LRESULT CWnd::Default() {
  const FxMessage& m = g_currentMessage;
  return DefWindowProc(m.message, m.wParam, m.lParam);
}

// The default handlers only pass the message on to the platform.
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnClose() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
  // Edges are turned into a size: {10, 20, 110, 70} becomes MoveWindow(10, 20, 100, 50).
  MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
             bRepaint);
}

void CWnd::Invalidate(BOOL bErase) { InvalidateRect(nullptr, bErase); }
