// Text between UTF-8 and the encodings pages and scripts are written in.
#pragma once

#include <string>

// bytes in charset (an encoding name iconv knows) as UTF-8, the way the engine
// decodes them: a byte that is not valid in charset becomes U+FFFD and the
// text goes on after it. A UTF-8 byte-order mark wins over the charset, as it
// does in the engine; an empty or unknown charset leaves the bytes as they are.
std::string DecodeToUtf8(const std::string& bytes, const std::string& charset);

// utf8 in charset (an iconv name); false when charset is unknown or cannot
// hold the text.
bool EncodeFromUtf8(const std::string& utf8, const std::string& charset, std::string& out);
