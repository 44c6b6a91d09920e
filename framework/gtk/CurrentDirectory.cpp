// The working directory with the Windows call's contract. Needs nothing of
// GTK but its text conversions, so tools without a window (the deck checker)
// read the content folder with the very same code as the program.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cwchar>
#include <string>
#include <vector>

#include "framework/core/Platform.h"
#include "framework/gtk/Text.h"

DWORD GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR lpBuffer) {
  std::vector<char> path(PATH_MAX);
  while (getcwd(path.data(), path.size()) == nullptr) {
    if (errno != ERANGE) return 0;
    path.resize(path.size() * 2);
  }
  const std::wstring wide = fxgtk::FromFileSystemName(path.data());
  // Like Windows: the length without the terminator when it fits, otherwise
  // the buffer size needed, terminator included, and the buffer untouched.
  if (lpBuffer == nullptr || wide.size() + 1 > nBufferLength) return static_cast<DWORD>(wide.size() + 1);
  std::wmemcpy(lpBuffer, wide.c_str(), wide.size() + 1);
  return static_cast<DWORD>(wide.size());
}
