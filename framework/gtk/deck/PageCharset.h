// The encoding a page of the deck is read in when it declares none: the
// logic library's guess (browser/PageEncoding.h) from the page's own first
// bytes, the same guess the deck checker reports. It travels in the page's
// own response ("text/html; charset=…"), so each document, frames included,
// gets its own whatever else loads at the same time. A page that declares
// its charset gets none from here: the response's would override the page's.
#pragma once

#include <optional>
#include <string>

namespace fxgtk {

// For the open page file fd: nothing when the page declares its charset
// itself; else the engine's label of the charset guessed from its bytes
// ("Shift_JIS", "UTF-8"…), or "" when the engine's default is as good as any
// (ASCII only, no candidate fits). An undeclared page is always given one:
// a frame with none would take its parent's, which is the deck's origin too.
std::optional<std::string> UndeclaredCharsetOf(int fd);

}  // namespace fxgtk
