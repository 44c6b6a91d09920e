// A heuristic look at script text for the navigations it is most likely to
// make: string literals given to location, location.href,
// location.replace(...) or location.assign(...), and literals passed to a
// function of the page's own that hands its first parameter straight to one
// of those. It is no JavaScript interpreter: a URL put together at run time
// or passed on any other way is not seen, and a statement that never runs is.
#pragma once

#include <set>
#include <string>
#include <vector>

struct ScriptLiteral {
  std::string form;   // how the literal reaches location: "location.href = ", "location.replace()"…
  std::string value;  // the literal's text, escapes decoded (UTF-8)
  int lineOffset;     // newlines between the start of the script and the literal
};

// Functions whose first parameter goes straight to location ("signal" in
// function signal(page) { location.href = page; }).
std::set<std::string> FindLocationForwarders(const std::string& script);

// The literals handed to location, directly or through one of forwarders,
// which may come from other scripts of the same page.
std::vector<ScriptLiteral> FindLocationLiterals(const std::string& script,
                                                const std::set<std::string>& forwarders = {});
