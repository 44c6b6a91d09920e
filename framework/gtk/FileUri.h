// Page URLs as the program builds them ("file://" + a folder + "\" + a page,
// the form Windows understands) turned into URIs the engine loads.
#pragma once

#include <string>

namespace fxgtk {

// A "file://" URL whose last backslash separates a folder from a page becomes
// a proper file URI, with every character that would change the URI's meaning
// ('#', '?', '%', spaces, non-ASCII) percent-encoded; backslashes inside the
// folder name stay part of the name, and the folder's file-system bytes that
// are not UTF-8 (see FromFileSystemName) are encoded as those very bytes. Any
// other URL is passed on unchanged.
std::string ToEngineUri(const std::wstring& url);

// The file-system path a file URI names, without its query or fragment (a
// frame's "menu2.html?framed" is the file menu2.html); empty for other URIs.
std::string FileSystemPathOf(const char* uri);

}  // namespace fxgtk
