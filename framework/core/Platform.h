// The platform API the class library and the application are written against.
//
// On Windows this is the real Windows API. Elsewhere the GTK back end provides
// the small subset of types, constants and services the program uses, with the
// same names and the same meaning, so that code above the class library
// compiles unchanged on both.
#pragma once

#if defined(_WIN32)
#  ifndef UNICODE
#    define UNICODE
#  endif
#  ifndef _UNICODE
#    define _UNICODE
#  endif
#  ifndef NOMINMAX
#    define NOMINMAX
#  endif
#  include <windows.h>
#  include <commctrl.h>
#  include <tchar.h>
#else
#  include "framework/core/WinApiSubset.h"
#endif

// Whether the platform's file system takes names that differ only in case for
// one and the same name (Windows does; Linux file systems do not).
#if defined(_WIN32)
constexpr bool kFxFileNamesIgnoreCase = true;
#else
constexpr bool kFxFileNamesIgnoreCase = false;
#endif

// Handler declarations in message-map classes are marked like this for the reader.
#define afx_msg

// Sent by the creator of a view once its window exists (the value the class
// library has always used for this private message).
#define WM_INITIALUPDATE 0x0364

// The standard help command.
#ifndef ID_HELP
#  define ID_HELP 0xE146
#endif

// The child id the HTML view gives its browser control window.
#define AFX_IDW_PANE_FIRST 0xE900
