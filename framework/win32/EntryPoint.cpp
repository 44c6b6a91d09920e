// The process's entry point. The class library owns it: the application
// object, a static object, is already constructed, and all the work happens in
// its InitInstance.
#include "framework/core/WinApp.h"
#include "framework/win32/Resources.h"

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, LPWSTR, int) {
  // The command line is never read.
  fxwin32::SetInstanceHandle(hInstance);
  return FxRunApplication();
}
