// Page URLs as the program builds them ("file://" + a folder + "\" + a page,
// the form Windows understands) turned into the file URIs the engine loads,
// and those URIs back into paths. Both the Linux program and the deck checker
// write a page's URI here, so the checker reports the very URI the engine is
// given. No window system: the file URI rules of the Linux engine's platform
// library (percent-encoding as its g_filename_to_uri does), written out.
#pragma once

#include <string>

// A "file://" URL whose last backslash separates a folder from a page becomes
// a proper file URI, with every character that would change the URI's meaning
// ('#', '?', '%', spaces, non-ASCII) percent-encoded; backslashes inside the
// folder name stay part of the name, and the folder's file-system bytes that
// are not UTF-8 (see FromFileSystemName) are encoded as those very bytes. Any
// other URL is passed on unchanged, in UTF-8.
std::string ToEngineUri(const std::wstring& url);

// The file-system path a file URI names, without its query or fragment (a
// frame's "menu2.html?framed" is the file menu2.html); empty for other URIs
// and for those no path can be read from (a bad escape, an escaped NUL or
// slash, a malformed host).
std::string FileSystemPathOf(const char* uri);
