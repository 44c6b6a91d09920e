// Text conversions between the class library's wide strings and GTK's UTF-8.
#pragma once

#include <string>

namespace fxgtk {

std::string ToUtf8(const wchar_t* text);
inline std::string ToUtf8(const std::wstring& text) { return ToUtf8(text.c_str()); }
std::wstring FromUtf8(const char* text);

}  // namespace fxgtk
