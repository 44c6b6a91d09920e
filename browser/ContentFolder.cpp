#include "browser/ContentFolder.h"

#include <algorithm>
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

namespace {

// A path form the system gives through a call with GetLongPathNameW's
// contract; empty when it gives none.
template <typename PathFormCall>
std::wstring AskPathForm(PathFormCall call, const std::wstring& path) {
  std::vector<WCHAR> buffer(MAX_PATH, L'\0');
  DWORD length = call(path.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
  while (length >= buffer.size()) {
    buffer.assign(length + 1, L'\0');
    length = call(path.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
  }
  return std::wstring(buffer.data(), length);
}

}  // namespace

FolderSpellings ContentFolderSpellings(const CString& folder) {
  const std::wstring path = folder.str();
  return DistinctFolderSpellings(path, AskPathForm(GetLongPathNameW, path),
                                 AskPathForm(GetShortPathNameW, path));
}

FolderSpellings DistinctFolderSpellings(const std::wstring& folder, const std::wstring& longForm,
                                        const std::wstring& shortForm) {
  FolderSpellings spellings;
  for (const std::wstring* form : {&folder, &longForm, &shortForm})
    if (!form->empty() && std::find(spellings.begin(), spellings.end(), *form) == spellings.end())
      spellings.push_back(*form);
  return spellings;
}

CString BuildPageUrl(const CString& folder, LPCTSTR pageName) {
  CString url;
  url.Format(_T("file://%s\\%s"), folder.GetString(), pageName);
  return url;
}
