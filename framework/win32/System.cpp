// What the application object asks of the system: its executable's name and
// registration with the Restart Manager.
#include <vector>

#include "framework/core/Backend.h"
#include "framework/core/WinApp.h"

namespace {
// What the restart registration passes, so a restarted process can tell; the
// program itself never reads its command line.
const wchar_t kRestartSwitch[] = L"/RestartByRestartManager";
}  // namespace

CString FxExecutableBaseName() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return CString();
    // XP truncates without saying so; a result that fills the buffer may be cut short.
    if (length < path.size() - 1) break;
    path.resize(path.size() * 2);
  }
  std::wstring name(path.data());
  const size_t slash = name.find_last_of(L"\\/");
  if (slash != std::wstring::npos) name.erase(0, slash + 1);
  const size_t dot = name.find_last_of(L'.');
  if (dot != std::wstring::npos) name.erase(dot);
  return CString(name);
}

void FxRegisterApplicationRestart() {
  // Vista and later only: looked up at run time, so the program still starts
  // on Windows XP, where nothing is registered.
  using RegisterApplicationRestartFn = HRESULT(WINAPI*)(PCWSTR, DWORD);
  HMODULE hKernel = GetModuleHandleW(L"kernel32.dll");
  if (hKernel == nullptr) return;
  const FARPROC proc = GetProcAddress(hKernel, "RegisterApplicationRestart");
  if (proc == nullptr) return;
  const auto registerRestart = reinterpret_cast<RegisterApplicationRestartFn>(
      reinterpret_cast<void (*)()>(proc));
  registerRestart(kRestartSwitch, 0);
}
