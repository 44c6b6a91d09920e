// Encoding labels as the engine understands them. The engine follows the web's
// encoding rules, under which some labels mean more than their iconv
// namesakes: "Shift_JIS" is Windows' code page 932 (0x5C is a backslash, not
// a yen sign, which matters in a path), "ISO-8859-1" is windows-1252.
#pragma once

#include <string>

// The iconv name that decodes a page labelled label as the engine does; other
// labels are passed on as they are. "" stays "".
std::string EngineEncoding(const std::string& label);

// Whether an encoding (an iconv name from EngineEncoding) is UTF-8.
bool IsUtf8(const std::string& encoding);
