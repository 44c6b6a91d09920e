#include "browser/NavigationRules.h"

BOOL g_bFirstOpening = TRUE;
BOOL g_bWasIconic = FALSE;
BOOL g_bWasZoomed = FALSE;

namespace {

struct PageRule {
  const wchar_t* pageName;
  NavigationRule rule;
};

// Table order decides when a URL names several pages.
const PageRule kPageRules[] = {
    {L"menu.html", NavigationRule::BrowserCheck},
    {L"contents.html", NavigationRule::FlashcardStart},
    {L"settings.html", NavigationRule::FlashcardEnd},
    {L"exit.html", NavigationRule::Exit},
    {L"index.html", NavigationRule::Opening},
    {L"menu2.html", NavigationRule::Menu},
};

bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

int HexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// The UTF-8 bytes of a wide string (wchar_t is UTF-16 on Windows, UTF-32 elsewhere).
std::string Utf8(const std::wstring& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned long cp = static_cast<unsigned long>(text[i]);
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size()) {
      const unsigned long low = static_cast<unsigned long>(text[i + 1]);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// Matches the folder's bytes against the URL from position at, reading the URL
// as bytes too: a percent-escape stands for its byte, any other character for
// its UTF-8 bytes, and '/' and '\' are the same separator. Returns the URL
// position after the folder and one or more separators, or 0 for no match.
size_t MatchFolderAt(const std::wstring& url, size_t at, const std::string& folder) {
  size_t f = 0;
  size_t u = at;
  std::string pending;  // bytes of the current URL character not yet compared
  size_t pendingPos = 0;
  while (f < folder.size()) {
    if (pendingPos == pending.size()) {
      if (u >= url.size()) return 0;
      const wchar_t c = url[u];
      if (c == L'%' && u + 2 < url.size() && HexValue(url[u + 1]) >= 0 &&
          HexValue(url[u + 2]) >= 0) {
        pending.assign(1, static_cast<char>(HexValue(url[u + 1]) * 16 + HexValue(url[u + 2])));
        u += 3;
      } else {
        pending = Utf8(std::wstring(1, c));
        ++u;
      }
      pendingPos = 0;
    }
    const char fc = folder[f];
    const char uc = pending[pendingPos];
    const bool same = fc == uc || ((fc == '/' || fc == '\\') && (uc == '/' || uc == '\\'));
    if (!same) return 0;
    ++f;
    ++pendingPos;
  }
  if (pendingPos != pending.size()) return 0;  // the folder ended inside a character
  if (u >= url.size() || !IsSeparator(url[u])) return 0;
  while (u < url.size() && IsSeparator(url[u])) ++u;
  return u;
}

}  // namespace

size_t ContentFolderPrefixLength(const std::wstring& url, const std::wstring& contentFolder) {
  std::wstring folder = contentFolder;
  while (!folder.empty() && IsSeparator(folder.back())) folder.pop_back();
  const std::string folderBytes = Utf8(folder);

  // "file://C:\dir\", "file:///home/dir/", "file:///C:/dir/" or a bare path.
  static const std::wstring kScheme = L"file://";
  size_t starts[3] = {0, std::wstring::npos, std::wstring::npos};
  if (url.compare(0, kScheme.size(), kScheme) == 0) {
    starts[0] = std::wstring::npos;
    starts[1] = kScheme.size();
    if (url.size() > kScheme.size() && url[kScheme.size()] == L'/') starts[2] = kScheme.size() + 1;
  }
  for (size_t start : starts) {
    if (start == std::wstring::npos) continue;
    if (folderBytes.empty()) {
      // The file-system root: the folder is just the separator.
      if (start < url.size() && IsSeparator(url[start])) {
        size_t u = start;
        while (u < url.size() && IsSeparator(url[u])) ++u;
        return u;
      }
      continue;
    }
    if (const size_t end = MatchFolderAt(url, start, folderBytes)) return end;
  }
  return 0;
}

NavigationRule FindNavigationRule(const std::wstring& url, const std::wstring& contentFolder) {
  const size_t searchFrom = ContentFolderPrefixLength(url, contentFolder);
  for (const PageRule& r : kPageRules) {
    const size_t at = url.find(r.pageName, searchFrom);
    if (at == std::wstring::npos) continue;
    // Only the leftmost occurrence counts, and a URL that begins with the
    // page name does not match.
    if (at >= 1) return r.rule;
  }
  return NavigationRule::Refuse;
}

bool RuleCancelsNavigation(NavigationRule rule, bool firstOpening) {
  switch (rule) {
    case NavigationRule::Menu:
      return false;
    case NavigationRule::Opening:
      return !firstOpening;
    default:
      return true;
  }
}

int FlashcardEndShowCommand(bool wasIconic, bool wasZoomed) {
  if (wasIconic) return SW_SHOWMINIMIZED;
  if (!wasZoomed) return SW_SHOWNORMAL;
  return 0;
}
