// The encoding a page is read in when it declares none. The engine's default
// is Latin-1, which turns every Japanese page without <meta charset> into
// mojibake; the study material comes from Japanese Windows systems, whose
// browser reads such pages as Shift_JIS and recognises other Japanese
// encodings by itself.
#pragma once

namespace fxgtk {

// For a file URI: "UTF-8" when the file's text is UTF-8 with something beyond
// ASCII, else "Shift_JIS", from which the engine tells EUC-JP and ISO-2022-JP
// apart by itself. A page's own declaration still wins over either.
const char* UndeclaredCharsetFor(const char* uri);

}  // namespace fxgtk
