#include "app/VelmoraApp.h"

#include "ui/VelmoraDlg.h"

// The program is its main window; the registry key names the profile location
// the class library would use, though nothing is ever stored there.
static const TCHAR kRegistryKey[] = _T("アプリケーション ウィザードで生成されたローカル アプリケーション");

BEGIN_MESSAGE_MAP(CVelmoraApp, CWinApp)
  ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

CVelmoraApp theApp;

CVelmoraApp::CVelmoraApp() {
  m_dwRestartManagerSupportFlags = AFX_RESTART_MANAGER_SUPPORT_RESTART;
}

CVelmoraApp::~CVelmoraApp() = default;

BOOL CVelmoraApp::InitInstance() {
  INITCOMMONCONTROLSEX initCtrls;
  initCtrls.dwSize = sizeof(initCtrls);
  initCtrls.dwICC = ICC_WIN95_CLASSES;
  InitCommonControlsEx(&initCtrls);

  CWinApp::InitInstance();

  AfxEnableControlContainer();

  CShellManager* pShellManager = new CShellManager;

  SetRegistryKey(kRegistryKey);

  CVelmoraDlg dlg;
  m_pMainWnd = &dlg;
  // Everything the learner sees happens inside this call.
  dlg.DoModal();

  delete pShellManager;

  // The dialog has ended; returning FALSE ends the process without a message loop.
  return FALSE;
}
