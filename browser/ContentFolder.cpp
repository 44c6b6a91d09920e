#include "browser/ContentFolder.h"

#include <vector>

const TCHAR kStartPage[] = _T("index.html");
const TCHAR kMenuPage[] = _T("menu2.html");

CString GetContentFolder() {
  std::vector<WCHAR> buffer(MAX_PATH, L'\0');
  DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
  // A result larger than the buffer is the size the directory needs; the
  // directory can change between the two calls, so ask until it fits.
  while (length >= buffer.size()) {
    buffer.assign(length + 1, L'\0');
    length = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
  }
  return CString(buffer.data());
}

CString BuildPageUrl(const CString& folder, LPCTSTR pageName) {
  CString url;
  url.Format(_T("file://%s\\%s"), folder.GetString(), pageName);
  return url;
}
