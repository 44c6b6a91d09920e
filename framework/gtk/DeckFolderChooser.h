// Started from a desktop menu, the program runs in the learner's home
// folder, which holds no deck. Instead of showing "index.html not found"
// there, the program asks which folder holds the deck.
#pragma once

#include <optional>
#include <string>

namespace fxgtk {

// True when the working directory has a start page, shown or explained.
bool WorkingDirectoryHasStartPage();

// Asks for the deck folder with the desktop's folder chooser. The chosen
// folder as a file-system name (bytes as they are, whatever their encoding),
// or nothing when the learner cancels or closes the chooser.
std::optional<std::string> ChooseDeckFolder();

}  // namespace fxgtk
