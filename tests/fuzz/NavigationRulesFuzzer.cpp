// Fuzzes the navigation rule decision with arbitrary URLs, content folders and
// recorded window states, against a plain model of the rule table written
// separately here.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "browser/NavigationRules.h"

namespace {

// ---- The model ------------------------------------------------------------------

const wchar_t* const kModelNames[] = {L"menu.html", L"contents.html", L"settings.html",
                                      L"exit.html", L"index.html", L"menu2.html"};
const NavigationRule kModelRules[] = {NavigationRule::BrowserCheck, NavigationRule::FlashcardStart,
                                      NavigationRule::FlashcardEnd, NavigationRule::Exit,
                                      NavigationRule::Opening, NavigationRule::Menu};

// One byte of the URL read as a file path, with the URL position it ends at.
struct PathByte {
  unsigned char byte;
  size_t end;
};

void AppendUtf8(unsigned long cp, size_t end, std::vector<PathByte>& out) {
  unsigned char b[4];
  int n = 0;
  if (cp < 0x80) {
    b[n++] = static_cast<unsigned char>(cp);
  } else if (cp < 0x800) {
    b[n++] = static_cast<unsigned char>(0xC0 | (cp >> 6));
    b[n++] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    b[n++] = static_cast<unsigned char>(0xE0 | (cp >> 12));
    b[n++] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
    b[n++] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
  } else {
    b[n++] = static_cast<unsigned char>(0xF0 | (cp >> 18));
    b[n++] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
    b[n++] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
    b[n++] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
  }
  for (int i = 0; i < n; ++i) out.push_back({b[i], i == n - 1 ? end : 0});
}

bool IsSep(unsigned c) { return c == '/' || c == '\\'; }

int Hex(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// The URL from start on as path bytes: escapes decoded, separators unified.
std::vector<PathByte> PathBytes(const std::wstring& url, size_t start) {
  std::vector<PathByte> out;
  for (size_t i = start; i < url.size();) {
    if (url[i] == L'%' && i + 2 < url.size() && Hex(url[i + 1]) >= 0 && Hex(url[i + 2]) >= 0) {
      out.push_back({static_cast<unsigned char>(Hex(url[i + 1]) * 16 + Hex(url[i + 2])), i + 3});
      i += 3;
    } else {
      AppendUtf8(static_cast<unsigned long>(url[i]), i + 1, out);
      i += 1;
    }
  }
  for (PathByte& b : out)
    if (b.byte == '\\') b.byte = '/';
  return out;
}

// Where the page names are searched from: after the folder and its separators
// when the URL (in one of its forms) lies inside the folder.
size_t ModelSearchStart(const std::wstring& url, const std::wstring& contentFolder) {
  std::wstring trimmed = contentFolder;
  while (!trimmed.empty() && IsSep(trimmed.back())) trimmed.pop_back();
  std::vector<PathByte> folder;
  for (wchar_t c : trimmed) AppendUtf8(static_cast<unsigned long>(c), 0, folder);
  for (PathByte& b : folder)
    if (b.byte == '\\') b.byte = '/';

  std::vector<size_t> starts;
  if (url.rfind(L"file://", 0) == 0) {
    starts.push_back(7);
    if (url.size() > 7 && url[7] == L'/') starts.push_back(8);
  } else {
    starts.push_back(0);
  }
  for (size_t start : starts) {
    const std::vector<PathByte> path = PathBytes(url, start);
    if (path.size() <= folder.size()) continue;
    bool same = true;
    for (size_t i = 0; i < folder.size() && same; ++i) same = path[i].byte == folder[i].byte;
    if (!same) continue;
    // The folder must end where a URL character ends, and a separator follow.
    size_t end = folder.empty() ? start : path[folder.size() - 1].end;
    if (!folder.empty() && end == 0) continue;
    if (end >= url.size() || !IsSep(url[end])) continue;
    while (end < url.size() && IsSep(url[end])) ++end;
    return end;
  }
  return 0;
}

NavigationRule ModelRule(const std::wstring& url, const std::wstring& folder) {
  const size_t from = ModelSearchStart(url, folder);
  for (size_t i = 0; i < 6; ++i) {
    const size_t at = url.find(kModelNames[i], from);
    if (at != std::wstring::npos && at != 0) return kModelRules[i];
  }
  return NavigationRule::Refuse;
}

// ---- Input ------------------------------------------------------------------------

// Bytes become pieces of URLs: whole page names and URL parts often, single
// characters otherwise, now and then any character of the code space, so
// that both the matching and the folder decoding get exercised.
std::wstring Characters(const uint8_t* data, size_t size) {
  static const wchar_t* const kTokens[] = {
      L"menu.html", L"contents.html", L"settings.html", L"exit.html", L"index.html",
      L"menu2.html", L"file://", L"file:///", L"%20", L"%2", L"%E6%97%A5", L"%5C", L"日本"};
  static const wchar_t kAlphabet[] = L"menu2.htmlcontsigxdf/\\\\\\\\\\\\:%#?AF0 日本";
  constexpr size_t kTokenCount = sizeof(kTokens) / sizeof(kTokens[0]);
  std::wstring out;
  for (size_t i = 0; i < size; ++i) {
    const uint8_t b = data[i];
    if (b < 0x40) {
      out += kTokens[b % kTokenCount];
    } else if (b < 0xE0) {
      out += kAlphabet[b % (sizeof(kAlphabet) / sizeof(wchar_t) - 1)];
    } else if (i + 1 < size) {
      out += static_cast<wchar_t>(((b & 0x1F) << 8 | data[++i]) + 0x20);
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const bool wasIconic = data[0] & 1;
  const bool wasZoomed = data[0] & 2;
  const bool firstOpening = data[0] & 4;
  const size_t folderLength = data[1] % 24;
  const size_t split = std::min(size - 2, folderLength);
  std::wstring folder = Characters(data + 2, split);
  std::wstring url = Characters(data + 2 + split, size - 2 - split);
  // Half the time the URL starts inside the folder, in one of the engines' forms.
  if (data[0] & 8) url = ((data[0] & 16) ? L"file://" : L"") + folder + L"\\" + url;

  const NavigationRule rule = FindNavigationRule(url, folder);
  if (rule != ModelRule(url, folder)) std::abort();

  const bool cancels = RuleCancelsNavigation(rule, firstOpening);
  const bool modelCancels = rule == NavigationRule::Menu ? false
                            : rule == NavigationRule::Opening ? !firstOpening
                                                              : true;
  if (cancels != modelCancels) std::abort();

  const int show = FlashcardEndShowCommand(wasIconic, wasZoomed);
  const int modelShow = wasIconic ? SW_SHOWMINIMIZED : (wasZoomed ? 0 : SW_SHOWNORMAL);
  if (show != modelShow) std::abort();
  return 0;
}
