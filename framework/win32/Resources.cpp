// The executable's resources: its module handle, as the entry point received
// it, and the strings and icons the resource script compiled into it.
#include "framework/win32/Resources.h"

#include "framework/core/Backend.h"
#include "framework/core/String.h"

namespace {
HINSTANCE g_hInstance = nullptr;
}

HINSTANCE FxGetInstanceHandle() {
  // Before the entry point has run (static constructors), the module handle
  // is still the executable's own.
  return g_hInstance != nullptr ? g_hInstance : GetModuleHandleW(nullptr);
}

void FxSetInstanceHandle(HINSTANCE hInstance) { g_hInstance = hInstance; }

bool FxLoadResourceString(UINT nID, std::wstring& text) {
  // With a buffer size of 0 the system hands out a pointer to the string in
  // the mapped resource itself, whatever its length.
  const wchar_t* resource = nullptr;
  const int length = LoadStringW(FxGetInstanceHandle(), nID, reinterpret_cast<LPWSTR>(&resource), 0);
  if (length <= 0 || resource == nullptr) return false;
  text.assign(resource, static_cast<size_t>(length));
  return true;
}

HICON FxLoadIcon(UINT nIDResource) {
  return LoadIconW(FxGetInstanceHandle(), MAKEINTRESOURCEW(nIDResource));
}
