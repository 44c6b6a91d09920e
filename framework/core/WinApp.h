// CWinApp: the one application object of the process, and the entry point
// that runs it.
#pragma once

#include "framework/core/CmdTarget.h"
#include "framework/core/String.h"

class CWnd;

// Restart-manager features an application can ask for.
#define AFX_RESTART_MANAGER_SUPPORT_RESTART 0x01
#define AFX_RESTART_MANAGER_SUPPORT_RECOVERY 0x02

class CWinApp : public CCmdTarget {
 public:
  // The application object must be a static object; it registers itself here.
  // Without a name of its own the application is named after the executable.
  explicit CWinApp(LPCTSTR lpszAppName = nullptr);
  ~CWinApp() override;

  // Called once by the entry point. Returning FALSE ends the process.
  virtual BOOL InitInstance();
  // Called as the process ends; its result is the process's exit code.
  virtual int ExitInstance();

  HICON LoadIcon(UINT nIDResource) const;
  // Keeps the application profile under this key instead of in a file. The
  // program stores nothing there; the key is only remembered.
  void SetRegistryKey(LPCTSTR lpszRegistryKey);

  afx_msg void OnHelp();

  CWnd* m_pMainWnd = nullptr;
  DWORD m_dwRestartManagerSupportFlags = 0;
  CString m_strAppName;
  CString m_strRegistryKey;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// Lets windows of the process host controls (a no-op where hosting needs no set-up).
void AfxEnableControlContainer(void* pOccManager = nullptr);

// The class library's entry point: finds the application object and runs it.
int FxRunApplication();
