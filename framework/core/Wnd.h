// CWnd: a C++ object attached to a platform window.
//
// The dispatch of messages through the message maps is the same on every
// platform (Wnd.cpp); the window operations and the platform's default
// processing of a message belong to the back end.
#pragma once

#include "framework/core/CmdTarget.h"
#include "framework/core/String.h"

class CDC;
class CMenu;
class CWnd;

struct CCreateContext;  // never used by the program; kept for the familiar signatures

// Message-map entries for window messages, with the handlers' usual signatures.
#define ON_WM_SIZE() \
  FX_MAP_ENTRY(WM_SIZE, WM_SIZE, 0, self_->OnSize(static_cast<UINT>(wParam_), LOWORD(lParam_), HIWORD(lParam_)); return 0;)
#define ON_WM_DESTROY() FX_MAP_ENTRY(WM_DESTROY, WM_DESTROY, 0, self_->OnDestroy(); return 0;)
#define ON_WM_SETFOCUS()                   \
  FX_MAP_ENTRY(WM_SETFOCUS, WM_SETFOCUS, 0, \
               self_->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam_))); return 0;)
#define ON_WM_PAINT() FX_MAP_ENTRY(WM_PAINT, WM_PAINT, 0, self_->OnPaint(); return 0;)
#define ON_WM_CLOSE() FX_MAP_ENTRY(WM_CLOSE, WM_CLOSE, 0, self_->OnClose(); return 0;)
#define ON_WM_ERASEBKGND()                          \
  FX_MAP_ENTRY(WM_ERASEBKGND, WM_ERASEBKGND, 0,     \
               return self_->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam_)));)
#define ON_WM_SYSCOMMAND()                       \
  FX_MAP_ENTRY(WM_SYSCOMMAND, WM_SYSCOMMAND, 0,  \
               self_->OnSysCommand(static_cast<UINT>(wParam_), lParam_); return 0;)
#define ON_WM_QUERYDRAGICON()                         \
  FX_MAP_ENTRY(WM_QUERYDRAGICON, WM_QUERYDRAGICON, 0, \
               return reinterpret_cast<LRESULT>(self_->OnQueryDragIcon());)
#define ON_WM_WINDOWPOSCHANGING()                             \
  FX_MAP_ENTRY(WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGING, 0, \
               self_->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam_)); return 0;)
#define ON_WM_WINDOWPOSCHANGED()                            \
  FX_MAP_ENTRY(WM_WINDOWPOSCHANGED, WM_WINDOWPOSCHANGED, 0, \
               self_->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam_)); return 0;)
#define ON_WM_KEYDOWN()                                                                     \
  FX_MAP_ENTRY(WM_KEYDOWN, WM_KEYDOWN, 0,                                                   \
               self_->OnKeyDown(static_cast<UINT>(wParam_), LOWORD(lParam_), HIWORD(lParam_)); \
               return 0;)
// Every colour request (WM_CTLCOLORMSGBOX .. WM_CTLCOLORSTATIC) goes to OnCtlColor.
#define ON_WM_CTLCOLOR()                                                              \
  FX_MAP_ENTRY(WM_CTLCOLORMSGBOX, WM_CTLCOLORSTATIC, 0,                               \
               return reinterpret_cast<LRESULT>(self_->OnCtlColor(                    \
                   CDC::FromHandle(reinterpret_cast<HDC>(wParam_)),                   \
                   CWnd::FromHandle(reinterpret_cast<HWND>(lParam_)),                 \
                   FxCurrentMessage().message - WM_CTLCOLORMSGBOX));)
#define ON_MESSAGE(msg, memberFxn) \
  FX_MAP_ENTRY(msg, msg, 0, return (self_->*(&memberFxn))(wParam_, lParam_);)

// The message being handled, for Default() and for handlers that need it.
struct FxMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
const FxMessage& FxCurrentMessage();

class CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)

 public:
  HWND m_hWnd = nullptr;

  CWnd();
  ~CWnd() override;

  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return GetSafeHwnd(); }                // NOLINT

  // The permanent object attached to hWnd, or null.
  static CWnd* FromHandlePermanent(HWND hWnd);
  // The permanent object attached to hWnd, or a shared temporary one for
  // windows the program has no object for (valid until the next call).
  static CWnd* FromHandle(HWND hWnd);
  BOOL Attach(HWND hWnd);
  HWND Detach();
  // Attaches this object to the dialog's child control with the given id.
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);

  // Creation and destruction.
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                      CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
  virtual BOOL DestroyWindow();
  // Called after the window is gone, as the last thing the object learns of it.
  virtual void PostNcDestroy();

  // Messages.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The platform's default processing of the message being handled.
  LRESULT Default();
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Offered each queued message before it is dispatched; TRUE when it was used up.
  virtual BOOL PreTranslateMessage(void* pPlatformMessage);

  // Window operations.
  BOOL ShowWindow(int nCmdShow);
  BOOL IsIconic() const;
  BOOL IsZoomed() const;
  BOOL IsWindowVisible() const;
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
  void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
  void GetClientRect(LPRECT lpRect) const;
  void GetWindowRect(LPRECT lpRect) const;
  DWORD GetStyle() const;
  // Changes the style bits without asking the platform to redraw the frame,
  // unless nFlags asks for a frame change. TRUE when the style changed.
  BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  void Invalidate(BOOL bErase = TRUE);
  void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
  void UpdateWindow();
  HICON SetIcon(HICON hIcon, BOOL bBigIcon);
  CMenu* GetSystemMenu(BOOL bRevert) const;
  int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);
  CWnd* GetDlgItem(int nID) const;
  CWnd* GetParent() const;
  BOOL EnableWindow(BOOL bEnable = TRUE);

 protected:
  // Handlers with the platform's default behaviour, for derived classes to call.
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg void OnDestroy();
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnClose();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
  afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg HCURSOR OnQueryDragIcon();

  DECLARE_MESSAGE_MAP()
};

// Delivers a message to a window object the way the platform does: the message
// becomes the current one (for Default) for the duration of the call.
LRESULT FxCallWindowProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// The permanent map of windows to their objects, kept by the class library.
void FxMapWindow(HWND hWnd, CWnd* pWnd);
void FxUnmapWindow(HWND hWnd);

// Called by the back end once a window is gone for good (after WM_NCDESTROY):
// detaches the object, forgets it as the main window, and lets it clean up
// after itself (a view deletes itself here).
void FxWindowDestroyed(CWnd* pWnd);
