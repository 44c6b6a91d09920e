// Strings from the executable's string table.
#include "framework/core/Backend.h"
#include "framework/core/String.h"
#include "framework/win32/Instance.h"

bool FxLoadResourceString(UINT nID, std::wstring& text) {
  // With a buffer size of 0 the system hands out a pointer to the string in
  // the mapped resource itself, whatever its length.
  const wchar_t* resource = nullptr;
  const int length = LoadStringW(FxGetInstanceHandle(), nID, reinterpret_cast<LPWSTR>(&resource), 0);
  if (length <= 0 || resource == nullptr) return false;
  text.assign(resource, static_cast<size_t>(length));
  return true;
}
