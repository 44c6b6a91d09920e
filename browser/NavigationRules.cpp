#include "browser/NavigationRules.h"

#include <algorithm>
#include <vector>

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

// Unicode code points. A file-name byte that is not part of UTF-8 is kept as
// the code point kRawByteBase + byte (U+DC80..U+DCFF), which no valid text holds.
using CodePoint = char32_t;
constexpr CodePoint kRawByteBase = 0xDC00;

bool IsSeparator(CodePoint c) { return c == U'/' || c == U'\\'; }

bool IsHighSurrogate(CodePoint c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(CodePoint c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The character at text[i] and how many units it takes: on Windows wide
// strings are UTF-16, and a character outside the Basic Multilingual Plane
// comes as a surrogate pair.
CodePoint CharacterAt(const std::wstring& text, size_t i, size_t* length) {
  const auto c = static_cast<CodePoint>(text[i]);
  if (IsHighSurrogate(c) && i + 1 < text.size()) {
    const auto low = static_cast<CodePoint>(text[i + 1]);
    if (IsLowSurrogate(low)) {
      *length = 2;
      return 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
    }
  }
  *length = 1;
  return c;
}

std::u32string Characters(const std::wstring& text) {
  std::u32string out;
  for (size_t i = 0, length = 0; i < text.size(); i += length) out += CharacterAt(text, i, &length);
  return out;
}

int HexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// The byte of a percent-escape at url[i], or -1.
int EscapedByteAt(const std::wstring& url, size_t i) {
  if (i + 2 >= url.size() || url[i] != L'%') return -1;
  const int high = HexValue(url[i + 1]);
  const int low = HexValue(url[i + 2]);
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// The character that percent-escapes at url[i] spell as UTF-8, and how many
// URL units they take. Bytes that are no valid UTF-8 stand for themselves, one
// escape each. False when there is no escape at i.
bool EscapedCharacterAt(const std::wstring& url, size_t i, CodePoint* c, size_t* length) {
  const int lead = EscapedByteAt(url, i);
  if (lead < 0) return false;
  *length = 3;
  *c = lead < 0x80 ? static_cast<CodePoint>(lead) : kRawByteBase + static_cast<CodePoint>(lead);
  int trailing = 0;
  CodePoint value = 0;
  CodePoint smallest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    trailing = 1, value = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    trailing = 2, value = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    trailing = 3, value = lead & 0x07, smallest = 0x10000;
  } else {
    return true;
  }
  for (int k = 1; k <= trailing; ++k) {
    const int next = EscapedByteAt(url, i + 3 * k);
    if (next < 0 || (next & 0xC0) != 0x80) return true;
    value = (value << 6) | static_cast<CodePoint>(next & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are no characters.
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return true;
  *c = value;
  *length = 3 * (trailing + 1);
  return true;
}

// Upper case for comparing folder names where the file system ignores case:
// each character of the Basic Multilingual Plane on its own, one for one, as
// Windows upper-cases file names. Characters beyond it have no case there.
struct UpperCaseRun {
  char32_t first, last;
  int stride, delta;
};
const UpperCaseRun kUpperCaseRuns[] = {
#include "browser/UpperCaseTable.inc"
};

CodePoint UpperCase(CodePoint c) {
  const UpperCaseRun* end = kUpperCaseRuns + sizeof(kUpperCaseRuns) / sizeof(kUpperCaseRuns[0]);
  // The last run that starts at or before c.
  const UpperCaseRun* run = std::upper_bound(
      kUpperCaseRuns, end, c, [](CodePoint value, const UpperCaseRun& r) { return value < r.first; });
  if (run == kUpperCaseRuns) return c;
  --run;
  if (c > run->last || (c - run->first) % static_cast<CodePoint>(run->stride) != 0) return c;
  return static_cast<CodePoint>(static_cast<long>(c) + run->delta);
}

bool IsAsciiLetter(CodePoint c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// Whether folder[i] is the colon after a drive letter, which old file URLs
// write as '|' ("file:///C|/Cards/"), and Windows still reads so.
bool IsDriveColon(const std::u32string& folder, size_t i) {
  return i == 1 && folder[1] == U':' && IsAsciiLetter(folder[0]);
}
constexpr CodePoint kOldDriveColon = U'|';

bool SameFolderCharacter(CodePoint folder, CodePoint url, FolderNameCase folderCase) {
  if (folder == url) return true;
  if (IsSeparator(folder) && IsSeparator(url)) return true;
  return folderCase == FolderNameCase::Ignored && UpperCase(folder) == UpperCase(url);
}

// Matches the folder against the URL from position at. A URL character is
// read both ways where an escape could be meant either way: decoded, as the
// engines write paths, and literally, as a folder whose name holds "%41"
// appears in a URL written from the bare path. Returns the URL position after
// the folder and one or more separators, or 0 for no match.
size_t MatchFolderAt(const std::wstring& url, size_t at, const std::u32string& folder,
                     FolderNameCase folderCase) {
  std::vector<size_t> positions{at};
  std::vector<size_t> next;
  for (size_t i = 0; i < folder.size(); ++i) {
    const CodePoint wanted = folder[i];
    const bool driveColon = IsDriveColon(folder, i);
    const auto same = [&](CodePoint c) {
      return SameFolderCharacter(wanted, c, folderCase) || (driveColon && c == kOldDriveColon);
    };
    next.clear();
    for (const size_t u : positions) {
      if (u >= url.size()) continue;
      CodePoint c = 0;
      size_t length = 0;
      if (EscapedCharacterAt(url, u, &c, &length) && same(c)) next.push_back(u + length);
      c = CharacterAt(url, u, &length);
      if (same(c)) next.push_back(u + length);
    }
    std::sort(next.begin(), next.end());
    next.erase(std::unique(next.begin(), next.end()), next.end());
    if (next.empty()) return 0;
    positions.swap(next);
  }
  for (size_t u : positions) {
    if (u >= url.size() || !IsSeparator(static_cast<CodePoint>(url[u]))) continue;
    while (u < url.size() && IsSeparator(static_cast<CodePoint>(url[u]))) ++u;
    return u;
  }
  return 0;
}

size_t SkipSeparators(const std::wstring& url, size_t u) {
  while (u < url.size() && IsSeparator(static_cast<CodePoint>(url[u]))) ++u;
  return u;
}

// "file://localhost/C:/Cards/" names the same file as "file:///C:/Cards/":
// the position of the '/' after the host, or npos when the URL names no
// local host at from.
size_t AfterLocalHost(const std::wstring& url, size_t from) {
  static const std::wstring kLocalHost = L"localhost";
  if (url.size() < from + kLocalHost.size() + 1) return std::wstring::npos;
  for (size_t i = 0; i < kLocalHost.size(); ++i)
    if (UpperCase(static_cast<CodePoint>(url[from + i])) !=
        UpperCase(static_cast<CodePoint>(kLocalHost[i])))
      return std::wstring::npos;
  const size_t end = from + kLocalHost.size();
  return IsSeparator(static_cast<CodePoint>(url[end])) ? end : std::wstring::npos;
}

size_t FolderPrefixLength(const std::wstring& url, std::u32string folder, FolderNameCase folderCase) {
  while (!folder.empty() && IsSeparator(folder.back())) folder.pop_back();

  static const std::wstring kScheme = L"file:";
  const bool hasScheme = url.compare(0, kScheme.size(), kScheme) == 0;
  const size_t afterScheme = hasScheme ? kScheme.size() : 0;
  const size_t slashes = SkipSeparators(url, afterScheme) - afterScheme;

  // A folder on a network share, "\\server\share\...": in URLs the server is
  // the host, "file://server/share/...", or follows more slashes; a bare path
  // keeps its two backslashes. Either way the name starts after the separators.
  const bool onShare = folder.size() >= 2 && IsSeparator(folder[0]) && IsSeparator(folder[1]);
  if (onShare) {
    folder.erase(0, folder.find_first_not_of(U"/\\"));
    if (folder.empty() || slashes < 2) return 0;
    return MatchFolderAt(url, afterScheme + slashes, folder, folderCase);
  }

  // "file://C:\dir\", "file:///home/dir/", "file:///C:/dir/",
  // "file://localhost/C:/dir/" or a bare path. A path after a host may start
  // with its separator (a Linux folder) or after it (a drive).
  std::vector<size_t> starts;
  if (!hasScheme) {
    starts.push_back(0);
  } else if (slashes >= 2) {
    starts.push_back(afterScheme + 2);
    if (slashes >= 3) starts.push_back(afterScheme + 3);
    const size_t hostEnd = slashes == 2 ? AfterLocalHost(url, afterScheme + 2) : std::wstring::npos;
    if (hostEnd != std::wstring::npos) {
      starts.push_back(hostEnd);
      starts.push_back(hostEnd + 1);
    }
  }
  for (const size_t start : starts) {
    if (folder.empty()) {
      // The file-system root: the folder is just the separator.
      if (start < url.size() && IsSeparator(static_cast<CodePoint>(url[start])))
        return SkipSeparators(url, start);
      continue;
    }
    if (const size_t end = MatchFolderAt(url, start, folder, folderCase)) return end;
  }
  return 0;
}

// The rule the page names give, searched from searchFrom on.
NavigationRule RuleFrom(const std::wstring& url, size_t searchFrom) {
  for (const PageRule& r : kPageRules) {
    const size_t at = url.find(r.pageName, searchFrom);
    if (at == std::wstring::npos) continue;
    // Only the leftmost occurrence counts, and a URL that begins with the
    // page name does not match.
    if (at >= 1) return r.rule;
  }
  return NavigationRule::Refuse;
}

}  // namespace

size_t ContentFolderPrefixLength(const std::wstring& url, const std::wstring& contentFolder,
                                 FolderNameCase folderCase) {
  return FolderPrefixLength(url, Characters(contentFolder), folderCase);
}

size_t ContentFolderPrefixLength(const std::wstring& url, const FolderSpellings& contentFolder,
                                 FolderNameCase folderCase) {
  // Each spelling names the same folder; the longest match is where it ends.
  size_t longest = 0;
  for (const std::wstring& spelling : contentFolder)
    longest = std::max(longest, ContentFolderPrefixLength(url, spelling, folderCase));
  return longest;
}

NavigationRule FindNavigationRule(const std::wstring& url, const std::wstring& contentFolder,
                                  FolderNameCase folderCase) {
  return RuleFrom(url, ContentFolderPrefixLength(url, contentFolder, folderCase));
}

NavigationRule FindNavigationRule(const std::wstring& url, const FolderSpellings& contentFolder,
                                  FolderNameCase folderCase) {
  return RuleFrom(url, ContentFolderPrefixLength(url, contentFolder, folderCase));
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
