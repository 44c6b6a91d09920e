#include "framework/core/WinApp.h"

#include "framework/core/Backend.h"

#include "framework/core/Wnd.h"

namespace {
CWinApp* g_pApp = nullptr;
}

CWinApp* AfxGetApp() { return g_pApp; }

CWnd* AfxGetMainWnd() { return g_pApp ? g_pApp->m_pMainWnd : nullptr; }

void AfxEnableControlContainer(void*) {}

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_strAppName(lpszAppName) { g_pApp = this; }

CWinApp::~CWinApp() {
  if (g_pApp == this) g_pApp = nullptr;
}

BOOL CWinApp::InitInstance() {
  if (m_dwRestartManagerSupportFlags & AFX_RESTART_MANAGER_SUPPORT_RESTART)
    FxRegisterApplicationRestart();
  return TRUE;
}

int CWinApp::ExitInstance() { return 0; }

HICON CWinApp::LoadIcon(UINT nIDResource) const { return FxLoadIcon(nIDResource); }

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) { m_strRegistryKey = lpszRegistryKey; }

// The standard help command: the program ships no help content, so there is
// nothing to open.
void CWinApp::OnHelp() {}

int FxRunApplication() {
  CWinApp* pApp = AfxGetApp();
  if (pApp == nullptr) return -1;
  if (pApp->m_strAppName.IsEmpty()) pApp->m_strAppName = FxExecutableBaseName();
  // A dialog-based program does all its work inside InitInstance and returns
  // FALSE, so no message loop of the application's own ever runs.
  pApp->InitInstance();
  return pApp->ExitInstance();
}
