/*
 * Appends tab-separated UTF-8 lines to the files two environment variables name: navigation
 * decisions and requests go to one, keys offered to the browser control to the other. Each public
 * function builds its line and hands it to AppendLine. AppendLine writes nothing when its variable
 * is unset, its value does not fit MAX_PATH, the conversion fails or the file cannot be opened;
 * otherwise it creates the file if needed and appends.
 */
#include "framework/win32/NavigationLog.h"

#include <windows.h>

#include <vector>

namespace {

const wchar_t kNavigationLogVariable[] = L"VELMORA_NAVIGATION_LOG";
const wchar_t kKeyLogVariable[] = L"VELMORA_KEY_LOG";

// Each line is written with one append, so a line is never split even when
// the hook is re-entered.
void AppendLine(const wchar_t* variable, const std::wstring& line) {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetEnvironmentVariableW(variable, path, MAX_PATH);
  // When the buffer is too small, GetEnvironmentVariableW returns the size it would need rather
  // than copying the value, so path holds nothing usable.
  if (length == 0 || length >= MAX_PATH) return;

  const std::wstring text = line + L"\n";
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  if (size <= 0) return;
  std::vector<char> bytes(static_cast<size_t>(size));
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size,
                      nullptr, nullptr);

  HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

}  // namespace

void FxNavigationLogAppend(const std::wstring& url, bool cancelled) {
  AppendLine(kNavigationLogVariable, (cancelled ? L"cancel\t" : L"allow\t") + url);
}

void FxNavigationLogRequest(unsigned long number, const std::wstring& url) {
  AppendLine(kNavigationLogVariable, L"request\t" + std::to_wstring(number) + L"\t" + url);
}

void FxKeyLogAppend(unsigned message, unsigned long long virtualKey, bool used) {
  AppendLine(kKeyLogVariable, L"key\t" + std::to_wstring(message) + L"\t" +
                                  std::to_wstring(virtualKey) + (used ? L"\tused" : L"\tpassed"));
}
