// The URL in a <meta http-equiv="refresh"> element's content.
#pragma once

#include <optional>
#include <string>

// "5; url=next.html" → "next.html"; "5" → "" (the page reloads itself);
// nullopt when the content is no refresh at all (it must start with a time).
std::optional<std::string> RefreshTarget(const std::string& content);
