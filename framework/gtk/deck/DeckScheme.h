// How a page reaches the engine, and what stops it: the whole way is in this
// folder.
//
//   DeckFolder       the deck folder, read once after the program enters it
//   DeckScheme       the engine asks the program for every file of the deck
//                    under "velmora://deck/…" (browser/DeckAddress.h); this
//                    handler, in the program's own process, answers each one
//   PageFile         ...by resolving the path as the file system does, inside
//                    the deck only, and opening regular files only, safely
//   PageCharset      ...with the page's own charset in its response when the
//                    page declares none (guessed from its bytes)
//   PageExplanation  ...or, for a page it cannot show, the explanation, in
//                    the frame that asked for it
//   WebProcessExtension.cpp  in the engine's web process: no request for a
//                    file: URI leaves it; one inside the deck is asked for
//                    under the deck's scheme instead, any other is explained
//
// The network process, which the web process's sandbox does not confine,
// therefore never reads a file for a page.
#pragma once

#include <webkit2/webkit2.h>

namespace fxgtk {

// Serves the deck's scheme on the context: its pages one origin, treated as
// local content (no page from elsewhere may load them).
void ServeDeck(WebKitWebContext* context);

}  // namespace fxgtk
