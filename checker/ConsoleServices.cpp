// The two platform services the program's folder and string code rely on,
// as a console program provides them. The Linux program's back end supplies
// them over GTK; the checker has no window system and no string table.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cwchar>
#include <string>
#include <vector>

#include "framework/core/String.h"
#include "framework/gtk/GtkText.h"

// The working directory converted exactly as the Linux program converts it,
// with the Windows call's contract: the length without the terminator when it
// fits, otherwise the size needed, terminator included.
DWORD GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR lpBuffer) {
  std::vector<char> path(PATH_MAX);
  while (getcwd(path.data(), path.size()) == nullptr) {
    if (errno != ERANGE) return 0;
    path.resize(path.size() * 2);
  }
  const std::wstring wide = fxgtk::FromUtf8(path.data());
  if (lpBuffer == nullptr || wide.size() + 1 > nBufferLength) return static_cast<DWORD>(wide.size() + 1);
  std::wmemcpy(lpBuffer, wide.c_str(), wide.size() + 1);
  return static_cast<DWORD>(wide.size());
}

bool FxLoadResourceString(UINT, std::wstring&) { return false; }
