// Resource identifiers, shared by the resource script and the program.
#pragma once

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_MAIN_DIALOG 102
#define IDS_BROWSER_UNAVAILABLE 103
#define IDS_APP_CAPTION 104
#define IDS_EXIT_QUESTION 105
#define IDS_EXIT_CAPTION 106
#define IDR_MAINFRAME 128
#define IDC_BACKGROUND 1000

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// System command of the window menu's About entry.
#define IDM_ABOUTBOX 0x0010
