// What a back end provides: the whole contract between the class library's
// core and a platform, in one place. Exactly one back end is linked into a
// program: framework/win32 (the Windows API and the system WebBrowser
// control) or framework/gtk (GTK 3 and WebKitGTK, over the Windows API
// subset of WinApiSubset.h).
//
// Besides the functions below, each back end defines these class members,
// declared with their classes:
//   CWnd     Create, DestroyWindow, DefWindowProc, SendMessage, SubclassDlgItem,
//            ShowWindow, IsIconic, IsZoomed, IsWindowVisible, MoveWindow,
//            GetClientRect, GetWindowRect, GetStyle, ModifyStyle, InvalidateRect,
//            UpdateWindow, SetIcon, GetSystemMenu, MessageBox, GetDlgItem,
//            GetParent, EnableWindow                                    (Wnd.h)
//   CDC      FromHandle, SetBkMode, DrawIcon; CPaintDC's constructor and
//            destructor                                                 (Dc.h)
//   CMenu    FromHandle, AppendMenu                                     (Menu.h)
// and the process's entry point, which calls FxRunApplication (WinApp.h).
#pragma once

#include <memory>
#include <string>

#include "framework/core/Platform.h"

class CDC;
class CDialog;
class CString;
class CWnd;
class FxBrowserEvents;
class FxBrowserHost;

// ---- Dialogs and the modal loop ---------------------------------------------
// Creates the dialog's window from its template; the platform sends
// WM_INITDIALOG on the way.
HWND FxCreateDialogWindow(CDialog* pDialog, HWND hWndOwner);
// Runs the modal loop while pDialog->ContinueModal(), offering each message to
// the windows' PreTranslateMessage and then to the dialog manager.
void FxRunModalLoop(CDialog* pDialog);
// Wakes the loop once EndDialog has been called, so that it looks again.
void FxWakeModalLoop(CDialog* pDialog);

// ---- Painting ---------------------------------------------------------------
HBRUSH FxCreateSolidBrush(COLORREF color);
void FxDeleteBrush(HBRUSH hBrush);
BOOL FxFillRect(CDC* pDC, const RECT& rect, HBRUSH hBrush);
// Whether controls are drawn with visual styles (their backgrounds then come
// from the theme, not from the dialog's brush).
bool FxVisualStylesActive();

// ---- Resources --------------------------------------------------------------
// Looks a string up in the executable's string table.
bool FxLoadResourceString(UINT nID, std::wstring& text);
HICON FxLoadIcon(UINT nIDResource);

// ---- The system -------------------------------------------------------------
// The executable's file name without folder or extension.
CString FxExecutableBaseName();
// Registers the process to be started again after an update or a crash, where
// the platform offers that; nothing happens where it does not.
void FxRegisterApplicationRestart();

// ---- The browser ------------------------------------------------------------
// Creates the engine's control as a child of pView over rect; null when the
// engine cannot be started. The host's duties are in BrowserHost.h.
std::unique_ptr<FxBrowserHost> FxCreateBrowserHost(CWnd* pView, FxBrowserEvents& events,
                                                   const RECT& rect);

// ---- The test probe (test builds only) --------------------------------------
// Appends "<seconds> <line>" and a line end to the probe log in one write,
// the seconds on a monotonic clock (Probe.h).
void FxAppendProbeLine(const std::string& line);
