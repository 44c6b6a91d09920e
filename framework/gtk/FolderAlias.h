// The engine cannot open a file whose path is not UTF-8: it reads the
// percent-encoded bytes of such a URI as text and asks for a file that does
// not exist. A content folder named in other bytes (Shift_JIS, from a zip made
// on Windows) is therefore shown to the engine under /proc/<pid>/cwd, which
// is the program's working directory and so the content folder itself. Every
// URI the engine reports is turned back into the folder's own, bytes and all,
// before the navigation rules or anything else see it.
#pragma once

#include <string>

namespace fxgtk {

// The content folder's path (its bytes as they are) and the path the engine
// is shown for it (empty when it is shown as it is).
struct EngineFolder {
  std::string path;
  std::string alias;
};
EngineFolder CurrentEngineFolder();

// The URI to give the engine for a URI of the program's.
std::string ToEngineAlias(const std::string& uri);
// The program's URI for one the engine reports.
std::string FromEngineAlias(const std::string& uri);

}  // namespace fxgtk
