// UTF-8 from code points and from the platform's wide strings. Depends on
// nothing, so that tools linking the core for one function pull in no back end.
#pragma once

#include <string>

namespace fx {

// Appends the code point cp to out in UTF-8.
void AppendUtf8(std::string& out, unsigned long cp);

// text in UTF-8. Where wchar_t is 16 bits wide a surrogate pair is one code
// point; a lone surrogate is written as the code unit it is.
std::string ToUtf8(const std::wstring& text);

}  // namespace fx
