// Text conversions between the class library's wide strings and GTK's UTF-8,
// and between wide strings and file-system names.
#pragma once

#include <string>

namespace fxgtk {

std::string ToUtf8(const wchar_t* text);
inline std::string ToUtf8(const std::wstring& text) { return ToUtf8(text.c_str()); }
std::wstring FromUtf8(const char* text);

// File-system names are bytes, usually UTF-8, but a folder unpacked from a
// Windows archive can be named in Shift_JIS. A byte that is not part of valid
// UTF-8 becomes the lone surrogate U+DC80 + (byte - 0x80) and turns back into
// the same byte, so such a name survives the round trip unchanged.
std::wstring FromFileSystemName(const char* name);
std::string ToFileSystemName(const std::wstring& text);

}  // namespace fxgtk
