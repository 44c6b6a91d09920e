// UTF-8 from code points and from the platform's wide strings, and back.
// Depends on nothing, so that tools linking the core for one function pull in
// no back end.
#pragma once

#include <cstddef>
#include <string>

namespace fx {

// Appends the code point cp to out in UTF-8.
void AppendUtf8(std::string& out, unsigned long cp);

// Appends the code point cp to out as one wide character, or as a surrogate
// pair where wchar_t is 16 bits wide.
void AppendWide(std::wstring& out, unsigned long cp);

// The code point of the valid UTF-8 sequence at p, and its length; 0 for a
// byte that starts no valid sequence (overlong forms, surrogates and values
// past U+10FFFF included). A NUL ends the text: it never continues a sequence.
size_t DecodeUtf8(const unsigned char* p, unsigned long& codePoint);

// text in UTF-8. Where wchar_t is 16 bits wide a surrogate pair is one code
// point; a lone surrogate is written as the code unit it is.
std::string ToUtf8(const std::wstring& text);
// The same for a C string; a null pointer is the empty text.
std::string ToUtf8(const wchar_t* text);

// UTF-8 text as wide characters. Text that is not valid UTF-8 (a file name
// in another encoding, say) is read as Latin-1 rather than dropped, so no
// character silently disappears; a null pointer is the empty text.
std::wstring FromUtf8(const char* text);

}  // namespace fx
