// Text between UTF-8 and the encodings pages and scripts are written in.
#pragma once

#include <string>

// bytes in charset (an encoding name iconv knows) as UTF-8. A UTF-8 byte-order
// mark wins over the charset, as it does in the engine; an empty or unknown
// charset, or bytes that are not valid in it, leave the bytes as they are.
std::string DecodeToUtf8(const std::string& bytes, const std::string& charset);

// utf8 in charset (an iconv name); false when charset is unknown or cannot
// hold the text.
bool EncodeFromUtf8(const std::string& utf8, const std::string& charset, std::string& out);
