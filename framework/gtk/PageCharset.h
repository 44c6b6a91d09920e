// The encoding a page is read in when it declares none. The engine's default
// is Latin-1, which turns every Japanese page without <meta charset> into
// mojibake; the study material comes from Japanese Windows systems, whose
// browser reads such pages as Shift_JIS and recognises other Japanese
// encodings as well. The engine itself, given Shift_JIS as its default,
// recognises neither UTF-8 nor EUC-JP nor ISO-2022-JP, so the program looks
// at the page first.
#pragma once

namespace fxgtk {

// For a file URI, from the start of the file: "ISO-2022-JP" for seven-bit
// text with its escape sequences, "UTF-8" or "EUC-JP" for text beyond ASCII
// that is valid in that encoding, and "Shift_JIS" for everything else, as a
// Japanese system reads it. A page's own declaration wins over any of them.
const char* UndeclaredCharsetFor(const char* uri);

}  // namespace fxgtk
