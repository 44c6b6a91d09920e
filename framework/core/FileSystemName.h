// File-system names between bytes and the class library's wide strings.
// File-system names are bytes, usually UTF-8, but a folder unpacked from a
// Windows archive can be named in Shift_JIS. The program and the deck checker
// both open such folders, so both convert names here.
#pragma once

#include <string>

// A byte that is not part of valid UTF-8 becomes the lone surrogate
// U+DC80 + (byte - 0x80) and turns back into the same byte, so such a name
// survives the round trip unchanged.
std::wstring FromFileSystemName(const char* name);
std::string ToFileSystemName(const std::wstring& text);
