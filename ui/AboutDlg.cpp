/*
 * Builds the About box from its dialog template; CDialogEx does everything else.
 */
#include "ui/AboutDlg.h"

CAboutDlg::CAboutDlg() : CDialogEx(IDD_ABOUTBOX) {}
