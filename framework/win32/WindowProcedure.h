// How window objects receive their messages on Windows.
//
// Every window the class library has an object for runs WindowProcedure:
// windows it creates through the window class it registers, and windows made by
// someone else (dialogs, dialog controls) by subclassing. The procedure hands
// each message to the object through FxCallWindowProc, so that Default() and
// CWnd::DefWindowProc reach the procedure the window had before: the dialog
// manager's, a control's own, or ::DefWindowProc.
#pragma once

#include "framework/core/Wnd.h"

namespace fxwin32 {

LRESULT CALLBACK WindowProcedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Routes hWnd's messages through WindowProcedure, keeping its current
// procedure as the one default processing calls.
void SubclassWindow(HWND hWnd);

// The procedure that does hWnd's default processing.
WNDPROC SuperWindowProc(HWND hWnd);

}  // namespace fxwin32
