#include "browser/FileUri.h"

#include <cstring>

#include "framework/core/FileSystemName.h"
#include "framework/core/Utf8.h"

namespace {

constexpr char kFileScheme[] = "file:";
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr unsigned char kFirstUnsafeByte = 0x7F;

bool IsAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiAlphanumeric(char c) { return IsAsciiAlpha(c) || (c >= '0' && c <= '9'); }

// A path byte the engine's platform library leaves as it is in a file URI:
// the unreserved characters and the sub-delimiters a path may carry.
bool StaysInPath(unsigned char byte) {
  if (byte >= kFirstUnsafeByte) return false;
  if (IsAsciiAlphanumeric(static_cast<char>(byte))) return true;
  return std::strchr("-_.!~*'()/&=:@+$,", byte) != nullptr && byte != '\0';
}

std::string EncodePath(const std::string& path) {
  std::string out;
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (StaysInPath(byte)) {
      out += c;
    } else {
      out += '%';
      out += kHexDigits[byte >> 4];
      out += kHexDigits[byte & 0xF];
    }
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

enum class EscapedAscii { kAllowed, kRefused };

// Escapes decoded; false for a cut or bad escape, an escaped NUL, an escaped
// character in forbidden (a slash in a path: it would join names), or any
// escaped ASCII where that is refused (in a host name).
bool DecodeEscapes(const std::string& text, const char* forbidden, EscapedAscii ascii, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return false;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return false;
    const char byte = static_cast<char>(high * 16 + low);
    if (byte == '\0' || std::strchr(forbidden, byte) != nullptr) return false;
    if (ascii == EscapedAscii::kRefused && static_cast<unsigned char>(byte) < 0x80) return false;
    out += byte;
    i += 2;
  }
  return true;
}

// A host name as the file URI rules take it: dot-separated labels of letters,
// digits and inner hyphens, the last one starting with a letter; or none.
bool IsValidHost(const std::string& host) {
  if (host.empty()) return true;
  size_t i = 0;
  for (;;) {
    if (i >= host.size() || !IsAsciiAlphanumeric(host[i])) return false;
    const char first = host[i];
    char last = first;
    ++i;
    while (i < host.size() && (IsAsciiAlphanumeric(host[i]) || host[i] == '-')) last = host[i++];
    if (last == '-') return false;
    const bool lastLabel = i == host.size() || (host[i] == '.' && i + 1 == host.size());
    if (lastLabel) return IsAsciiAlpha(first);
    if (host[i] != '.') return false;
    ++i;
  }
}

bool StartsWithIgnoringCase(const std::string& text, const char* prefix) {
  const size_t length = std::strlen(prefix);
  if (text.size() < length) return false;
  for (size_t i = 0; i < length; ++i) {
    const char a = text[i];
    const char lowered = (a >= 'A' && a <= 'Z') ? static_cast<char>(a - 'A' + 'a') : a;
    if (lowered != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::string ToEngineUri(const std::wstring& url) {
  static const std::wstring kScheme = L"file://";
  const size_t separator = url.rfind(L'\\');
  if (url.compare(0, kScheme.size(), kScheme) != 0 || separator == std::wstring::npos ||
      separator < kScheme.size())
    return fx::ToUtf8(url);

  std::wstring path = url.substr(kScheme.size(), separator - kScheme.size());
  // The folder already ends in a separator at the file-system root.
  if (path.empty() || path.back() != L'/') path += L'/';
  path += url.substr(separator + 1);
  if (path.front() != L'/') path.insert(path.begin(), L'/');
  return "file://" + EncodePath(ToFileSystemName(path));
}

std::string FileSystemPathOf(const char* uri) {
  if (uri == nullptr) return std::string();
  const std::string whole = uri;
  const std::string withoutQuery = whole.substr(0, whole.find_first_of("?#"));
  if (!StartsWithIgnoringCase(withoutQuery, "file:/")) return std::string();
  std::string rest = withoutQuery.substr(std::strlen(kFileScheme));
  if (StartsWithIgnoringCase(rest, "///")) {
    rest.erase(0, 2);
  } else if (StartsWithIgnoringCase(rest, "//")) {
    const size_t pathStart = rest.find('/', 2);
    if (pathStart == std::string::npos) return std::string();
    std::string host;
    const std::string escapedHost = rest.substr(2, pathStart - 2);
    if (!DecodeEscapes(escapedHost, "", EscapedAscii::kRefused, host) || !IsValidHost(host)) return std::string();
    rest.erase(0, pathStart);
  }
  std::string path;
  return DecodeEscapes(rest, "/", EscapedAscii::kAllowed, path) ? path : std::string();
}
