// The subset of the Windows API that the program and its class library use,
// for platforms other than Windows (Platform.h picks it); the GTK back end
// implements its functions. Values are the Windows values, so that resource data
// (styles in dialog templates, for example) means the same thing here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cwchar>

// BOOL is a plain int, and TRUE is just one of its true values. Test a BOOL by truth or against
// FALSE, never with == TRUE; OnEraseBkgnd, for one, passes back whatever Default returned.
typedef int BOOL;
#ifndef TRUE
#  define TRUE 1
#endif
#ifndef FALSE
#  define FALSE 0
#endif

typedef unsigned char BYTE;
typedef std::uint16_t WORD;
typedef std::uint32_t DWORD;
typedef std::int32_t LONG;
typedef unsigned int UINT;
typedef std::intptr_t INT_PTR;
typedef std::uintptr_t UINT_PTR;
// These are pointer-sized so that message parameters and results can carry pointers and handles,
// as the WINDOWPOS* in lParam does. WPARAM is unsigned; LPARAM and LRESULT are signed.
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef std::intptr_t LRESULT;
typedef void* LPVOID;
typedef wchar_t WCHAR;
typedef wchar_t TCHAR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef TCHAR* LPTSTR;
typedef const TCHAR* LPCTSTR;
typedef DWORD COLORREF;

#define _T(x) L##x
#define TEXT(x) L##x

// Handles are opaque pointers to back-end objects, one distinct type each.
#define FX_DECLARE_HANDLE(name) struct name##__; typedef struct name##__* name
// Each handle is a pointer to its own incomplete struct, so passing an HDC where an HWND is
// expected fails to compile.
FX_DECLARE_HANDLE(HWND);
FX_DECLARE_HANDLE(HICON);
FX_DECLARE_HANDLE(HDC);
FX_DECLARE_HANDLE(HBRUSH);
FX_DECLARE_HANDLE(HMENU);
FX_DECLARE_HANDLE(HINSTANCE);
#undef FX_DECLARE_HANDLE
// HCURSOR is the same type as HICON, so the two mix freely. HGDIOBJ is void*, to which every
// handle converts implicitly.
typedef HICON HCURSOR;
typedef void* HGDIOBJ;

struct RECT { LONG left, top, right, bottom; };
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;
struct POINT { LONG x, y; };
struct SIZE { LONG cx, cy; };

struct WINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int x, y, cx, cy;
  UINT flags;
};

struct CREATESTRUCTW {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  // The fields follow the Windows order, height before width and y before x. Fill them by name,
  // not by position.
  int cy, cx, y, x;
  LONG style;
  LPCWSTR lpszName;
  LPCWSTR lpszClass;
  DWORD dwExStyle;
};
typedef CREATESTRUCTW CREATESTRUCT;

#define MAX_PATH 260

// Both macros cast through uintptr_t, so a signed LPARAM or a pointer splits the same way:
// LOWORD(-1) and HIWORD(-1) are both 0xFFFF.
#define LOWORD(l) ((WORD)(((std::uintptr_t)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((std::uintptr_t)(l)) >> 16) & 0xffff))
#define MAKELONG(a, b) ((LONG)(((WORD)(a)) | ((DWORD)((WORD)(b))) << 16))
// MAKELONG puts its first argument in the low word: MAKELPARAM(640, 480) is 0x01E00280, and LOWORD
// and HIWORD give back 640 and 480.
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
// Red goes in the low byte: RGB(0x12, 0x34, 0x56) is 0x00563412, and GetRValue, GetGValue and
// GetBValue take back 0x12, 0x34 and 0x56.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))
// The id itself becomes the pointer value, cut to 16 bits, so MAKEINTRESOURCE(0x10001) equals
// MAKEINTRESOURCE(1).
#define MAKEINTRESOURCE(i) ((LPCWSTR)(std::uintptr_t)((WORD)(i)))

// Messages
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_SETFOCUS 0x0007
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_ICONERASEBKGND 0x0027
#define WM_QUERYDRAGICON 0x0037
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_SETICON 0x0080
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
// These seven messages are consecutive and in the same order as the CTLCOLOR_ kinds below, so the
// message minus WM_CTLCOLORMSGBOX is the kind. For example, 0x138 - 0x132 = 6 = CTLCOLOR_STATIC.
// Keep both lists in step.
#define WM_CTLCOLORMSGBOX 0x0132
#define WM_CTLCOLOREDIT 0x0133
#define WM_CTLCOLORLISTBOX 0x0134
#define WM_CTLCOLORBTN 0x0135
#define WM_CTLCOLORDLG 0x0136
#define WM_CTLCOLORSCROLLBAR 0x0137
#define WM_CTLCOLORSTATIC 0x0138
#define WM_USER 0x0400

// Colour request kinds
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// Window styles
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// WS_CAPTION is two bits, WS_BORDER | WS_DLGFRAME, so testing for a caption needs (style &
// WS_CAPTION) == WS_CAPTION.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
// These are the same bits as WS_GROUP and WS_TABSTOP. A style value alone can't say which meaning
// it carries; that depends on whether the style belongs to a frame window or to a dialog control.
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_EX_APPWINDOW 0x00040000L
#define WS_EX_CLIENTEDGE 0x00000200L

#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_FIXEDSYS 0x0008L
#define DS_CENTER 0x0800L

#define SS_LEFT 0x00000000L
#define SS_ICON 0x00000003L
#define SS_NOPREFIX 0x00000080L
#define SS_NOTIFY 0x00000100L
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L

// ShowWindow commands
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
// These are aliases: SW_NORMAL equals SW_SHOWNORMAL, and SW_MAXIMIZE equals SW_SHOWMAXIMIZED. A
// switch can therefore hold only one name from each pair as a case label.
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_RESTORE 9

// System commands
#define SC_SIZE 0xF000
// Windows uses the low four bits of a WM_SYSCOMMAND wParam itself, so handlers compare nID &
// 0xFFF0 with these values.
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_CLOSE 0xF060
#define SC_KEYMENU 0xF100
#define SC_RESTORE 0xF120

// System metrics
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CYCAPTION 4
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#define SM_CXSMICON 49
#define SM_CYSMICON 50

// Dialog results and standard command ids
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDYES 6
#define IDNO 7
// An old-style dialog template stores ids in 16 bits, and 0xFFFF read as signed equals this value.
#define IDC_STATIC (-1)

// Message boxes
#define MB_OK 0x00000000L
// A message-box type ORs together one button set, one icon and one default button. MB_OK and
// MB_DEFBUTTON1 are 0, so they are the defaults.
#define MB_YESNO 0x00000004L
#define MB_ICONERROR 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONWARNING 0x00000030L
#define MB_ICONINFORMATION 0x00000040L
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L

// Menus
#define MF_STRING 0x00000000L
// MF_STRING and MF_BYCOMMAND are 0, so flags & MF_BYCOMMAND is always 0. Lookup by position shows
// only as MF_BYPOSITION being set.
#define MF_SEPARATOR 0x00000800L
#define MF_BYCOMMAND 0x00000000L
#define MF_BYPOSITION 0x00000400L

// Icons
#define ICON_SMALL 0
#define ICON_BIG 1

// Stock objects and background modes
#define WHITE_BRUSH 0
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define TRANSPARENT 1
#define OPAQUE 2

// Resource types
#define RT_ICON 3
#define RT_DIALOG 5
#define RT_STRING 6
#define RT_GROUP_ICON 14
#define RT_VERSION 16
#define RT_MANIFEST 24

// Keys
#define VK_RETURN 0x0D
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_F4 0x73

// Window-position flags
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080

// Common controls
struct INITCOMMONCONTROLSEX {
  DWORD dwSize;
  DWORD dwICC;
};
#define ICC_WIN95_CLASSES 0x000000FF

// System parameters
#define SPI_GETWORKAREA 0x0030

// File-system services with the Windows semantics (framework/core/CurrentDirectory.cpp).
DWORD GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR lpBuffer);
// Linux names have no 8.3 short form: both give the path as it is.
DWORD GetLongPathNameW(LPCWSTR lpszShortPath, LPWSTR lpszLongPath, DWORD cchBuffer);
DWORD GetShortPathNameW(LPCWSTR lpszLongPath, LPWSTR lpszShortPath, DWORD cchBuffer);
int GetSystemMetrics(int nIndex);
BOOL SystemParametersInfoW(UINT uiAction, UINT uiParam, LPVOID pvParam, UINT fWinIni);
HGDIOBJ GetStockObject(int i);
BOOL IsIconic(HWND hWnd);
BOOL IsZoomed(HWND hWnd);
BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
BOOL UpdateWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce);
