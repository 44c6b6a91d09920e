// The working directory and path forms with the Windows calls' contract, on
// platforms other than Windows (Windows has its own). POSIX only, no window
// system: the program and tools without a window (the deck checker) read the
// content folder with the very same code.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cwchar>
#include <string>
#include <vector>

#include "framework/core/Platform.h"
#include "framework/core/FileSystemName.h"

namespace {

// Like Windows: the length without the terminator when it fits, otherwise
// the buffer size needed, terminator included, and the buffer untouched.
DWORD CopyOut(const std::wstring& text, LPWSTR buffer, DWORD bufferLength) {
  if (buffer == nullptr || text.size() + 1 > bufferLength) return static_cast<DWORD>(text.size() + 1);
  std::wmemcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<DWORD>(text.size());
}

// The working directory after it was removed: the path it had, as the
// kernel still names it, so that pages are still asked for (and found
// missing) in the folder the learner knows, not at the root.
std::string RemovedDirectory() {
  static const std::string kRemovedMark = " (deleted)";
  std::vector<char> target(PATH_MAX + kRemovedMark.size() + 1);
  const ssize_t length = readlink("/proc/self/cwd", target.data(), target.size() - 1);
  if (length <= 0) return std::string();
  std::string path(target.data(), static_cast<size_t>(length));
  if (path.size() > kRemovedMark.size() && path.compare(path.size() - kRemovedMark.size(), std::string::npos, kRemovedMark) == 0)
    path.resize(path.size() - kRemovedMark.size());
  return path.empty() || path[0] != '/' ? std::string() : path;
}

}  // namespace

DWORD GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR lpBuffer) {
  std::vector<char> path(PATH_MAX);
  while (getcwd(path.data(), path.size()) == nullptr) {
    if (errno == ENOENT) return CopyOut(FromFileSystemName(RemovedDirectory().c_str()), lpBuffer, nBufferLength);
    if (errno != ERANGE) return 0;
    path.resize(path.size() * 2);
  }
  return CopyOut(FromFileSystemName(path.data()), lpBuffer, nBufferLength);
}

// A Linux path has one spelling; both forms are the path itself.
DWORD GetLongPathNameW(LPCWSTR lpszShortPath, LPWSTR lpszLongPath, DWORD cchBuffer) {
  return lpszShortPath == nullptr ? 0 : CopyOut(lpszShortPath, lpszLongPath, cchBuffer);
}

DWORD GetShortPathNameW(LPCWSTR lpszLongPath, LPWSTR lpszShortPath, DWORD cchBuffer) {
  return lpszLongPath == nullptr ? 0 : CopyOut(lpszLongPath, lpszShortPath, cchBuffer);
}
