// The encoding a page is read in when it declares none: the logic library's
// guess (browser/PageEncoding.h) from the start of the page's file, the same
// guess the deck checker reports. A page's own declaration wins over it.
#pragma once

#include <string>

namespace fxgtk {

// For a file URI, the engine's label of the encoding guessed from the start
// of the file ("Shift_JIS", "UTF-8"…); empty when the engine's default is
// as good as any (ASCII only, no candidate fits, not a readable regular file).
std::string UndeclaredCharsetFor(const char* uri);

}  // namespace fxgtk
