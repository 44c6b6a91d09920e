// Whether controls are drawn with visual styles: the theme service applies
// them to this program, and the common controls in use are version 6 (the
// manifest asks for them). Both are looked up at run time; the theme service
// may be missing or switched off.
#include <shlwapi.h>

#include "framework/core/Backend.h"
#include "framework/core/DialogEx.h"

namespace {

template <class Fn>
Fn LookUp(const wchar_t* module, const char* name) {
  HMODULE hModule = GetModuleHandleW(module);
  if (hModule == nullptr) return nullptr;
  return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(hModule, name)));
}

bool ThemesApplyToThisProgram() {
  // uxtheme is not loaded by anything else here; keep it loaded once asked for.
  static HMODULE hUxTheme = LoadLibraryW(L"uxtheme.dll");
  if (hUxTheme == nullptr) return false;
  using IsAppThemedFn = BOOL(WINAPI*)();
  const auto isAppThemed = LookUp<IsAppThemedFn>(L"uxtheme.dll", "IsAppThemed");
  return isAppThemed != nullptr && isAppThemed() != FALSE;
}

bool CommonControlsVersion6() {
  using DllGetVersionFn = HRESULT(CALLBACK*)(DLLVERSIONINFO*);
  const auto getVersion = LookUp<DllGetVersionFn>(L"comctl32.dll", "DllGetVersion");
  if (getVersion == nullptr) return false;
  DLLVERSIONINFO info = {};
  info.cbSize = sizeof(info);
  return SUCCEEDED(getVersion(&info)) && info.dwMajorVersion >= 6;
}

}  // namespace

bool FxVisualStylesActive() { return ThemesApplyToThisProgram() && CommonControlsVersion6(); }
