// The deck folder, read once: the program changes into the deck before the
// engine starts, and everything on a page's way to the engine (the scheme
// handler, the web process's request filter, the sandbox, crash recovery)
// works from this one reading instead of asking the system again, when the
// folder may have been renamed or removed meanwhile.
#pragma once

#include <string>

namespace fxgtk {

struct DeckFolder {
  // The working directory's path as the system gives it (getcwd: no symbolic
  // link in it), its bytes as they are: a folder unpacked from a Windows
  // archive may be named in Shift_JIS.
  std::string path;
  // "file:///…/folder/", bytes beyond ASCII percent-encoded: the form of the
  // folder in the page URLs the program builds and the rules see.
  std::string fileUri;
  // The folder held open, so that pages are opened beneath this very folder
  // even if a path to it changes; -1 if it could not be opened.
  int fd = -1;
};

// The snapshot, taken at the first call (the engine's start, after the
// program has changed into the deck) and kept for the program's life.
const DeckFolder& TheDeckFolder();

}  // namespace fxgtk
