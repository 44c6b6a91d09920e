// A page the view cannot show (missing, a folder, a FIFO or a device, outside
// the deck folder, unreadable) is explained to the learner in Japanese, in
// the frame that asked for it, instead of a blank frame, the engine's English
// error page or, for a folder, a listing of its files. The explanation names
// the folder and the file and loads nothing else.
#pragma once

#include <string>

#include "framework/gtk/deck/PageFile.h"

namespace fxgtk {

// The explanation's HTML (UTF-8) for the file named (file-system bytes) in
// folder (file-system bytes) that cannot be shown for problem.
std::string ExplainUnshowablePage(const std::string& folder, const std::string& file, PageProblem problem);

}  // namespace fxgtk
