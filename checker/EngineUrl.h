// The URLs the engine reports for references written in a page: the page's
// own URL as the base, the reference resolved and percent-encoded the way the
// engine's URL parser does it for file: pages.
#pragma once

#include <string>

// The scheme of an absolute reference in lower case ("http", "javascript"),
// or "" when the reference is relative.
std::string SchemeOf(const std::string& reference);

// reference (UTF-8, as the page says it once its characters are decoded)
// against base (an absolute, already encoded file: URL). Any scheme other
// than file: is returned as written, its scheme in lower case. The path is
// escaped as UTF-8, the query in the page's encoding (an iconv name; "" or
// one that cannot hold it: UTF-8), as the engine does.
std::string ResolveReference(const std::string& base, const std::string& reference,
                             const std::string& queryEncoding = std::string());

// One path segment or relative path written with '/' separators, encoded as
// the engine encodes a URL path.
std::string EncodeUrlPath(const std::string& path);

// %XX escapes turned back into their bytes; anything else kept as it is.
std::string PercentDecode(const std::string& text);

// The URL without its query and fragment.
std::string WithoutQueryOrFragment(const std::string& url);
