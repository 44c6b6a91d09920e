// Script files in the page's encoding, turned into UTF-8.
#pragma once

#include <string>

// bytes in charset (an encoding name iconv knows) as UTF-8. A UTF-8 byte-order
// mark wins over the charset, as it does in the engine; an empty or unknown
// charset, or bytes that are not valid in it, leave the bytes as they are.
std::string DecodeToUtf8(const std::string& bytes, const std::string& charset);
