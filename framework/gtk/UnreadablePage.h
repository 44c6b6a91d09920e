// A page file the view cannot show (missing, a folder, unreadable) is
// explained to the learner in Japanese, instead of the engine's English error
// page or, for a folder, a listing of its files. The explanation names the
// folder and the file and loads nothing else.
#pragma once

#include <webkit2/webkit2.h>

#include <optional>
#include <string>

namespace fxgtk {

// For a file URI whose file cannot be read as a page: the explanation's HTML.
// Nothing for a readable file or any other URI.
std::optional<std::string> ExplainUnreadablePage(const char* uri);

// Serves the explanation scheme (ExplanationScheme.h) on the context: the
// web process asks for it in place of a page of the content folder that it
// cannot show, in whichever frame asked for the page.
void ServeExplanations(WebKitWebContext* context);

}  // namespace fxgtk
