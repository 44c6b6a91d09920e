// A page file the view cannot show (missing, a folder, unreadable) is
// explained to the learner in Japanese, instead of the engine's English error
// page or, for a folder, a listing of its files. The explanation names the
// folder and the file and loads nothing else.
#pragma once

#include <optional>
#include <string>

namespace fxgtk {

// For a file URI whose file cannot be read as a page: the explanation's HTML.
// Nothing for a readable file or any other URI.
std::optional<std::string> ExplainUnreadablePage(const char* uri);

}  // namespace fxgtk
