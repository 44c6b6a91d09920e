// The executable's resources: its module handle, as the entry point received
// it, and the strings and icons the resource script compiled into it.
#include "framework/win32/Resources.h"

#include "framework/core/Backend.h"
#include "framework/core/String.h"

namespace fxwin32 {

namespace {
HINSTANCE g_hInstance = nullptr;
}

HINSTANCE InstanceHandle() {
  // Before the entry point has run (static constructors), the module handle
  // is still the executable's own.
  return g_hInstance != nullptr ? g_hInstance : GetModuleHandleW(nullptr);
}

void SetInstanceHandle(HINSTANCE hInstance) { g_hInstance = hInstance; }

}  // namespace fxwin32

bool FxLoadResourceString(UINT nID, std::wstring& text) {
  // With a buffer size of 0 the system hands out a pointer to the string in
  // the mapped resource itself, whatever its length.
  const wchar_t* resource = nullptr;
  const int length = LoadStringW(fxwin32::InstanceHandle(), nID, reinterpret_cast<LPWSTR>(&resource), 0);
  if (length <= 0 || resource == nullptr) return false;
  text.assign(resource, static_cast<size_t>(length));
  return true;
}

HICON FxLoadIcon(UINT nIDResource) {
  return LoadIconW(fxwin32::InstanceHandle(), MAKEINTRESOURCEW(nIDResource));
}
