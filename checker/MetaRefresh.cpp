/*
 * Parses a refresh content value in order: a time made of digits and dots, an optional ';' or ',',
 * an optional "url =" prefix, then the URL, quoted or bare. Any space between these parts is
 * skipped.
 */
#include "checker/MetaRefresh.h"

#include "checker/AsciiText.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

}  // namespace

std::optional<std::string> RefreshTarget(const std::string& content) {
  size_t i = 0;
  const size_t n = content.size();
  while (i < n && IsSpace(content[i])) ++i;
  const size_t timeStart = i;
  while (i < n && ((content[i] >= '0' && content[i] <= '9') || content[i] == '.')) ++i;
  // Without a leading time the value is no refresh at all; "5" alone passes this check and then
  // returns an empty target below.
  if (i == timeStart) return std::nullopt;

  while (i < n && IsSpace(content[i])) ++i;
  if (i < n && (content[i] == ';' || content[i] == ',')) ++i;
  while (i < n && IsSpace(content[i])) ++i;
  if (i == n) return std::string();

  // An optional "url =" before the URL itself.
  if (i + 3 <= n && AsciiLower(content[i]) == 'u' && AsciiLower(content[i + 1]) == 'r' &&
      AsciiLower(content[i + 2]) == 'l') {
    size_t j = i + 3;
    while (j < n && IsSpace(content[j])) ++j;
    if (j < n && content[j] == '=') {
      i = j + 1;
      while (i < n && IsSpace(content[i])) ++i;
    }
  }
  if (i < n && (content[i] == '"' || content[i] == '\'')) {
    const char quote = content[i];
    const size_t end = content.find(quote, i + 1);
    // An unclosed quote runs to the end, so "5; url='a.html" gives "a.html".
    return content.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
  }
  size_t end = n;
  while (end > i && IsSpace(content[end - 1])) --end;
  return content.substr(i, end - i);
}
