#include "checker/EngineUrl.h"

#include <vector>

#include "checker/AsciiText.h"
#include "checker/EngineEncoding.h"
#include "checker/TextDecoding.h"

namespace {

bool IsAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// In a URL of a special scheme (file:) a backslash separates segments like a
// slash; in the program's own scheme it is part of the name.
enum class Scheme { Special, NonSpecial };
bool IsSlash(char c, Scheme scheme) { return c == '/' || (c == '\\' && scheme == Scheme::Special); }

// Which bytes each part of a URL escapes: controls, space and non-ASCII
// always, plus a few characters that would change the URL's meaning there.
enum class UrlPart { Path, Query, NonSpecialQuery, Fragment };

bool NeedsEscape(unsigned char c, UrlPart part) {
  if (c <= 0x20 || c >= 0x7F) return true;
  switch (part) {
    case UrlPart::Path:
      return c == '"' || c == '#' || c == '<' || c == '>' || c == '?' || c == '`' || c == '{' ||
             c == '}';
    case UrlPart::Query:
      return c == '"' || c == '#' || c == '<' || c == '>' || c == '\'';
    case UrlPart::NonSpecialQuery:
      return c == '"' || c == '#' || c == '<' || c == '>';
    case UrlPart::Fragment:
      return c == '"' || c == '<' || c == '>' || c == '`';
  }
  return false;
}

std::string Escape(const std::string& text, UrlPart part) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (NeedsEscape(c, part)) {
      out += '%';
      AppendHexByte(out, c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Leading and trailing controls and spaces go, and so do tabs and newlines
// anywhere: an href split over lines still names one page.
std::string Cleaned(const std::string& reference) {
  size_t begin = 0;
  size_t end = reference.size();
  while (begin < end && static_cast<unsigned char>(reference[begin]) <= 0x20) ++begin;
  while (end > begin && static_cast<unsigned char>(reference[end - 1]) <= 0x20) --end;
  std::string out;
  for (size_t i = begin; i < end; ++i) {
    const char c = reference[i];
    if (c != '\t' && c != '\n' && c != '\r') out += c;
  }
  return out;
}

bool EqualsIgnoringCase(const std::string& text, const char* lowerWord) {
  size_t i = 0;
  for (; lowerWord[i] != '\0'; ++i) {
    if (i >= text.size() || AsciiLower(text[i]) != lowerWord[i]) return false;
  }
  return i == text.size();
}

bool IsSingleDot(const std::string& s) { return s == "." || EqualsIgnoringCase(s, "%2e"); }
bool IsDoubleDot(const std::string& s) {
  return s == ".." || EqualsIgnoringCase(s, ".%2e") || EqualsIgnoringCase(s, "%2e.") ||
         EqualsIgnoringCase(s, "%2e%2e");
}

struct SplitUrl {
  std::string path;
  std::string query;     // with its '?', or empty when there is none
  std::string fragment;  // with its '#', or empty when there is none
};

SplitUrl SplitPathQueryFragment(const std::string& text) {
  SplitUrl out;
  const size_t hash = text.find('#');
  const std::string beforeFragment = text.substr(0, hash);
  if (hash != std::string::npos) out.fragment = text.substr(hash);
  const size_t question = beforeFragment.find('?');
  out.path = beforeFragment.substr(0, question);
  if (question != std::string::npos) out.query = beforeFragment.substr(question);
  return out;
}

std::vector<std::string> SplitSegments(const std::string& path, Scheme scheme = Scheme::Special) {
  std::vector<std::string> segments;
  std::string current;
  for (char c : path) {
    if (IsSlash(c, scheme)) {
      segments.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  segments.push_back(current);
  return segments;
}

// Appends the segments of a relative path to the base segments, removing dot
// segments; a dot segment at the end leaves a trailing slash.
std::string MergePath(std::vector<std::string> segments, const std::string& relative, Scheme scheme) {
  const std::vector<std::string> added = SplitSegments(relative, scheme);
  for (size_t i = 0; i < added.size(); ++i) {
    const bool last = i + 1 == added.size();
    if (IsDoubleDot(added[i])) {
      if (!segments.empty()) segments.pop_back();
      if (last) segments.emplace_back();
    } else if (IsSingleDot(added[i])) {
      if (last) segments.emplace_back();
    } else {
      segments.push_back(Escape(added[i], UrlPart::Path));
    }
  }
  std::string out;
  for (const std::string& s : segments) out += "/" + s;
  return out.empty() ? "/" : out;
}

// A special scheme's query is written in the page's encoding and escapes
// the apostrophe too; any other scheme's query is UTF-8.
std::string EscapedQuery(const std::string& query, const std::string& encoding, Scheme scheme) {
  if (query.empty()) return query;
  std::string bytes = query.substr(1);
  std::string encoded;
  if (scheme == Scheme::NonSpecial) return "?" + Escape(bytes, UrlPart::NonSpecialQuery);
  if (!encoding.empty() && !IsUtf8(encoding) && EncodeFromUtf8(bytes, encoding, encoded))
    bytes = encoded;
  return "?" + Escape(bytes, UrlPart::Query);
}
std::string EscapedFragment(const std::string& fragment) {
  return fragment.empty() ? fragment : "#" + Escape(fragment.substr(1), UrlPart::Fragment);
}

}  // namespace

std::string SchemeOf(const std::string& reference) {
  const std::string text = Cleaned(reference);
  if (text.empty() || !IsAsciiAlpha(text[0])) return "";
  std::string scheme;
  for (char c : text) {
    if (c == ':') return scheme;
    if (!IsAsciiAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return "";
    scheme += AsciiLower(c);
  }
  return "";
}

std::string ResolveReference(const std::string& base, const std::string& reference,
                             const std::string& queryEncoding) {
  static const std::string kAuthorityStart = "://";
  static const std::string kFileRoot = "file:///";
  std::string input = Cleaned(reference);
  const size_t baseSchemeEnd = base.find(kAuthorityStart);
  const std::string baseScheme = AsciiLowered(base.substr(0, baseSchemeEnd));
  const std::string scheme = SchemeOf(input);
  if (!scheme.empty() && scheme != "file") return scheme + input.substr(scheme.size());
  // A file: reference from a page of another scheme starts at the root.
  if (!scheme.empty() && baseScheme != "file") return ResolveReference(kFileRoot, input, queryEncoding);
  if (!scheme.empty()) input = input.substr(scheme.size() + 1);
  const Scheme kind = baseScheme == "file" ? Scheme::Special : Scheme::NonSpecial;

  // The base: scheme "://" host path [query] [fragment].
  const std::string prefix = baseScheme + kAuthorityStart;
  const std::string afterScheme = base.substr(baseSchemeEnd + kAuthorityStart.size());
  const size_t pathStart = afterScheme.find('/');
  const std::string baseHost = afterScheme.substr(0, pathStart);
  const SplitUrl baseParts =
      SplitPathQueryFragment(pathStart == std::string::npos ? "/" : afterScheme.substr(pathStart));

  if (input.size() >= 2 && IsSlash(input[0], kind) && IsSlash(input[1], kind)) {
    // "//host/path": another host; for file:, "localhost" is this machine.
    const std::string rest = input.substr(2);
    size_t hostEnd = 0;
    while (hostEnd < rest.size() && !IsSlash(rest[hostEnd], kind) && rest[hostEnd] != '?' &&
           rest[hostEnd] != '#')
      ++hostEnd;
    std::string host = rest.substr(0, hostEnd);
    if (kind == Scheme::Special) host = AsciiLowered(host);
    if (kind == Scheme::Special && host == "localhost") host.clear();
    const SplitUrl parts = SplitPathQueryFragment(rest.substr(hostEnd));
    return prefix + host + MergePath({}, parts.path.empty() ? "" : parts.path.substr(1), kind) +
           EscapedQuery(parts.query, queryEncoding, kind) + EscapedFragment(parts.fragment);
  }

  const SplitUrl parts = SplitPathQueryFragment(input);
  std::string path;
  std::string query = EscapedQuery(parts.query, queryEncoding, kind);
  if (!parts.path.empty() && IsSlash(parts.path[0], kind)) {
    path = MergePath({}, parts.path.substr(1), kind);
  } else if (!parts.path.empty()) {
    // The base's own segments are already as the engine wrote them.
    std::vector<std::string> directory = SplitSegments(baseParts.path.substr(1), kind);
    directory.pop_back();  // the base's own file name
    path = MergePath(directory, parts.path, kind);
  } else {
    // Only a query, only a fragment, or nothing: this same page.
    path = baseParts.path;
    if (parts.query.empty()) query = baseParts.query;
  }
  return prefix + baseHost + path + query + EscapedFragment(parts.fragment);
}

std::string EncodeUrlPath(const std::string& path) {
  std::string out;
  const std::vector<std::string> segments = SplitSegments(path);
  for (size_t i = 0; i < segments.size(); ++i) {
    if (i > 0) out += '/';
    out += Escape(segments[i], UrlPart::Path);
  }
  return out;
}

std::string PercentDecode(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 && HexDigitValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string WithoutQueryOrFragment(const std::string& url) {
  return url.substr(0, url.find_first_of("?#"));
}
