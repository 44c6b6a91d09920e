// Text conversions between the class library's wide strings and GTK's UTF-8,
// and between wide strings and file-system names.
#pragma once

#include <string>

#include "browser/FileSystemName.h"

namespace fxgtk {

std::string ToUtf8(const wchar_t* text);
inline std::string ToUtf8(const std::wstring& text) { return ToUtf8(text.c_str()); }
std::wstring FromUtf8(const char* text);

// File-system names: the logic library's conversion, which the deck checker
// shares (see browser/FileSystemName.h).
using ::FromFileSystemName;
using ::ToFileSystemName;

}  // namespace fxgtk
