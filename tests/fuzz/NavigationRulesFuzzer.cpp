// Fuzzes the navigation rule decision, in both folder-name comparisons.
//
// Generated inputs: the fuzz bytes choose a content folder made of awkward
// pieces (page names, letters with case, surrogate pairs, '%' and hex digits,
// file-name bytes that are not UTF-8, drive letters, network shares), write it
// into one of the URL forms the engines report, and append separators and a
// tail. Because this file wrote the URL, it knows where the folder ends
// without reading the URL back: the expected rule comes from the tail alone.
// Nothing here decodes a URL, so a decoding fault in the rules cannot be
// mirrored by the check.
//
// Arbitrary inputs: URLs and folders of any shape, checked against invariants
// that hold whatever the folder matching decides.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "browser/NavigationRules.h"

namespace {

// ---- The rule table, written out again -----------------------------------------

const wchar_t* const kPageNames[] = {L"menu.html", L"contents.html", L"settings.html",
                                     L"exit.html", L"index.html", L"menu2.html"};
const NavigationRule kPageRules[] = {NavigationRule::BrowserCheck, NavigationRule::FlashcardStart,
                                     NavigationRule::FlashcardEnd, NavigationRule::Exit,
                                     NavigationRule::Opening, NavigationRule::Menu};

// The first page name of the table whose leftmost occurrence in text at or
// after from lies at position 1 or later.
NavigationRule TableSearch(const std::wstring& text, size_t from) {
  for (size_t i = 0; i < 6; ++i) {
    const size_t at = text.find(kPageNames[i], from);
    if (at != std::wstring::npos && at != 0) return kPageRules[i];
  }
  return NavigationRule::Refuse;
}

bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

// ---- Reading the fuzz bytes -------------------------------------------------------

class Choices {
 public:
  Choices(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Empty() const { return size_ == 0; }
  uint8_t Byte() {
    if (size_ == 0) return 0;
    --size_;
    return *data_++;
  }
  size_t Below(size_t n) { return Byte() % n; }
  bool Flip() { return Byte() & 1; }

 private:
  const uint8_t* data_;
  size_t size_;
};

// ---- Folder characters --------------------------------------------------------------

// One character of the folder as the generator chose it. A file-name byte that
// is not UTF-8 is a unit U+DC00 + byte in the folder and "%XX" in a file URL.
struct FolderChar {
  enum Kind { kText, kSeparator, kRawByte } kind;
  char32_t value;      // the code point, the separator, or the byte
  bool asPair = true;  // a character outside the BMP as a surrogate pair
};

// Case pairs (capital, small) as the Windows file system folds them. The
// generator swaps a character for its partner; it never computes a case.
const char32_t kCasePairs[][2] = {
    {0xC0, 0xE0},     {0xC9, 0xE9},     {0xDC, 0xFC},     {0xDE, 0xFE},     {0x178, 0xFF},
    {0x100, 0x101},   {0x139, 0x13A},   {0x141, 0x142},   {0x147, 0x148},   {0x14A, 0x14B},
    {0x152, 0x153},   {0x17D, 0x17E},   {0x391, 0x3B1},   {0x3A3, 0x3C3},   {0x3A3, 0x3C2},
    {0x3A9, 0x3C9},   {0x386, 0x3AC},   {0x388, 0x3AD},   {0x3AA, 0x3CA},   {0x401, 0x451},
    {0x40F, 0x45F},   {0x410, 0x430},   {0x42F, 0x44F},   {0x490, 0x491},   {0x218, 0x219},
    {0x21A, 0x21B},   {0x1EA0, 0x1EA1}, {0xFF21, 0xFF41}, {0xFF24, 0xFF44}, {0xFF3A, 0xFF5A},
};
constexpr size_t kCasePairCount = sizeof(kCasePairs) / sizeof(kCasePairs[0]);

// The other case of c, or 0 when the generator knows none. Σ has two small
// forms; either is its partner.
char32_t CasePartner(char32_t c, Choices& in) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  std::vector<char32_t> partners;
  for (const auto& pair : kCasePairs) {
    if (pair[0] == c) partners.push_back(pair[1]);
    if (pair[1] == c) partners.push_back(pair[0]);
  }
  return partners.empty() ? 0 : partners[in.Below(partners.size())];
}

void AppendUnits(const FolderChar& c, std::wstring& out) {
  if (c.kind == FolderChar::kRawByte) {
    out += static_cast<wchar_t>(0xDC00 + c.value);
  } else if (c.value >= 0x10000 && (c.asPair || sizeof(wchar_t) == 2)) {
    const char32_t v = c.value - 0x10000;
    out += static_cast<wchar_t>(0xD800 + (v >> 10));
    out += static_cast<wchar_t>(0xDC00 + (v & 0x3FF));
  } else {
    out += static_cast<wchar_t>(c.value);
  }
}

std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

void AppendEscape(unsigned char byte, bool lowerHex, std::wstring& out) {
  const wchar_t* digits = lowerHex ? L"0123456789abcdef" : L"0123456789ABCDEF";
  out += L'%';
  out += digits[byte >> 4];
  out += digits[byte & 15];
}

// ---- Generating a folder -------------------------------------------------------------

void AppendText(const wchar_t* text, std::vector<FolderChar>& out) {
  for (; *text; ++text) out.push_back({FolderChar::kText, static_cast<char32_t>(*text)});
}

// A piece of a folder or share name: never a separator.
void AppendPiece(Choices& in, std::vector<FolderChar>& out) {
  static const wchar_t* const kWords[] = {
      L"menu.html", L"contents.html", L"settings.html", L"exit.html", L"index.html",
      L"menu2.html", L"Deck", L"cards", L"%", L"%41", L"%2", L"%25", L"%E6%97%A5", L"%c3%bc",
      L" ", L".", L"-", L"_", L"~", L"#", L"日本", L"0", L"9", L"a", L"F", L"z", L"Q"};
  static const char32_t kOddCharacters[] = {0x20BB7, 0x1F600, 0x10000, 0x10FFFF, 0x7F,
                                            0x80,    0x7FF,   0x800,   0xFFFD,   0xFFFF};
  switch (in.Below(6)) {
    case 0:
    case 1:
      AppendText(kWords[in.Below(sizeof(kWords) / sizeof(kWords[0]))], out);
      break;
    case 2: {
      const auto& pair = kCasePairs[in.Below(kCasePairCount)];
      out.push_back({FolderChar::kText, pair[in.Flip()]});
      break;
    }
    case 3: {
      FolderChar c{FolderChar::kText,
                   kOddCharacters[in.Below(sizeof(kOddCharacters) / sizeof(kOddCharacters[0]))]};
      c.asPair = in.Flip();
      out.push_back(c);
      break;
    }
    case 4: {
      // A byte that is not UTF-8. Two such bytes in a row could spell a
      // character, which the file system would then report as text, so
      // none follows a byte that can start a sequence.
      const bool afterLead = !out.empty() && out.back().kind == FolderChar::kRawByte &&
                             out.back().value >= 0xC2 && out.back().value <= 0xF4;
      if (afterLead) AppendText(L"x", out);
      out.push_back({FolderChar::kRawByte, 0x80 + static_cast<char32_t>(in.Below(0x80))});
      break;
    }
    default: {
      // Any character of the BMP but the separators, surrogates and NUL.
      char32_t c = static_cast<char32_t>(in.Byte()) << 8 | in.Byte();
      if (c == 0 || c == U'/' || c == U'\\' || (c >= 0xD800 && c <= 0xDFFF)) c = U'k';
      out.push_back({FolderChar::kText, c});
      break;
    }
  }
}

void AppendName(Choices& in, std::vector<FolderChar>& out) {
  const size_t pieces = 1 + in.Below(4);
  for (size_t i = 0; i < pieces; ++i) AppendPiece(in, out);
}

void AppendSeparator(Choices& in, wchar_t usual, std::vector<FolderChar>& out) {
  const wchar_t other = usual == L'/' ? L'\\' : L'/';
  out.push_back({FolderChar::kSeparator, static_cast<char32_t>(in.Below(8) == 0 ? other : usual)});
}

enum class FolderKind { kRoot, kDrive, kPosix, kShare };

struct Folder {
  FolderKind kind;
  std::vector<FolderChar> chars;
};

Folder MakeFolder(Choices& in) {
  Folder f;
  f.kind = static_cast<FolderKind>(in.Below(4));
  std::vector<FolderChar>& c = f.chars;
  size_t names = in.Below(4);
  switch (f.kind) {
    case FolderKind::kRoot:
      // The file-system root: nothing, or one separator. Several separators
      // alone name no folder anyone would choose, so none are generated.
      if (in.Flip()) AppendSeparator(in, L'/', c);
      return f;
    case FolderKind::kDrive:
      c.push_back({FolderChar::kText, static_cast<char32_t>((in.Flip() ? U'A' : U'a') + in.Below(26))});
      c.push_back({FolderChar::kText, U':'});
      AppendSeparator(in, L'\\', c);
      for (size_t i = 0; i < names; ++i) {
        if (i) AppendSeparator(in, L'\\', c);
        AppendName(in, c);
      }
      break;
    case FolderKind::kPosix:
      names += 1;
      for (size_t i = 0; i < names; ++i) {
        AppendSeparator(in, L'/', c);
        AppendName(in, c);
      }
      break;
    case FolderKind::kShare:
      AppendSeparator(in, L'\\', c);
      AppendSeparator(in, L'\\', c);
      AppendName(in, c);  // the server
      for (size_t i = 0; i <= names; ++i) {  // the share and the folders on it
        AppendSeparator(in, L'\\', c);
        AppendName(in, c);
      }
      break;
  }
  // A folder written with a separator at its end, as a drive root always is
  // ("C:\" or "C:\deck\").
  if (c.back().kind != FolderChar::kSeparator && in.Below(4) == 0)
    AppendSeparator(in, f.kind == FolderKind::kPosix ? L'/' : L'\\', c);
  return f;
}

std::wstring FolderUnits(const Folder& f) {
  std::wstring out;
  for (const FolderChar& c : f.chars) AppendUnits(c, out);
  return out;
}

// ---- Writing the folder into a URL --------------------------------------------------

// The folder as a URL: as the program wrote it after "file://", as the bare
// path, or as a file URI with '/' separators and any character percent-encoded
// as UTF-8. Where the file system ignores case, the engine may report any
// letter in the other case.
std::wstring FolderUrl(const Folder& f, FolderNameCase folderCase, Choices& in) {
  const size_t form = in.Below(3);
  std::wstring out;
  std::vector<FolderChar> chars = f.chars;
  if (folderCase == FolderNameCase::Ignored) {
    for (FolderChar& c : chars) {
      if (c.kind != FolderChar::kText || !in.Flip()) continue;
      if (const char32_t partner = CasePartner(c.value, in)) c.value = partner;
    }
  }
  if (form != 2 || f.kind == FolderKind::kRoot) {
    // Literal: the units as written, a separator now and then the other way.
    if (form == 0 || (form == 2 && f.kind == FolderKind::kRoot)) {
      out = L"file://";
      if (f.kind == FolderKind::kDrive && in.Flip()) out += L'/';
    }
    for (const FolderChar& c : chars) {
      if (c.kind == FolderChar::kSeparator)
        out += in.Below(4) == 0 ? (c.value == U'/' ? L'\\' : L'/') : static_cast<wchar_t>(c.value);
      else
        AppendUnits(c, out);
    }
    return out;
  }
  // A file URI. A share's server is the host, or follows further slashes.
  size_t from = 0;
  switch (f.kind) {
    case FolderKind::kDrive:
      out = L"file:///";
      break;
    case FolderKind::kPosix:
      out = L"file://";
      break;
    default: {
      static const wchar_t* const kSharePrefixes[] = {L"file://", L"file:////", L"file://///"};
      out = kSharePrefixes[in.Below(3)];
      from = 2;
      break;
    }
  }
  const bool lowerHex = in.Flip();
  for (size_t i = from; i < chars.size(); ++i) {
    const FolderChar& c = chars[i];
    if (c.kind == FolderChar::kSeparator) {
      out += L'/';
    } else if (c.kind == FolderChar::kRawByte) {
      AppendEscape(static_cast<unsigned char>(c.value), lowerHex, out);
    } else if (c.value == U'%' || in.Flip()) {
      for (const char byte : Utf8(c.value)) AppendEscape(static_cast<unsigned char>(byte), lowerHex, out);
    } else {
      AppendUnits(c, out);
    }
  }
  return out;
}

// Text after the folder: page names often, separators, escapes and letters.
std::wstring Tail(Choices& in) {
  static const wchar_t* const kTokens[] = {
      L"menu.html", L"contents.html", L"settings.html", L"exit.html", L"index.html",
      L"menu2.html", L"menu", L".html", L"2", L"/", L"\\", L"%", L"%2E", L"?", L"#", L"x",
      L"Ü", L"\xD842\xDFB7", L"\xDC93", L"file://", L"C:", L"index.htm", L"l"};
  std::wstring out;
  const size_t count = in.Below(8);
  for (size_t i = 0; i < count; ++i) out += kTokens[in.Below(sizeof(kTokens) / sizeof(kTokens[0]))];
  // Separators right after the folder would belong to it.
  if (!out.empty() && IsSeparator(out[0])) out.insert(0, L"x");
  return out;
}

// ---- Reporting -----------------------------------------------------------------------

std::string Printable(const std::wstring& text) {
  std::string out;
  for (const wchar_t c : text) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char buffer[16];
      std::snprintf(buffer, sizeof buffer, "\\x{%X}", static_cast<unsigned>(c));
      out += buffer;
    }
  }
  return out;
}

[[noreturn]] void Fail(const char* what, const std::wstring& folder, const std::wstring& url,
                       FolderNameCase folderCase, long expected, long actual) {
  std::fprintf(stderr, "%s\n  mode:     %s\n  folder:   %s\n  url:      %s\n  expected: %ld\n  actual:   %ld\n",
               what, folderCase == FolderNameCase::Ignored ? "Ignored" : "Exact",
               Printable(folder).c_str(), Printable(url).c_str(), expected, actual);
  std::abort();
}

// ---- The checks ---------------------------------------------------------------------

// What holds for any URL and folder, whatever the folder matching decides.
void CheckInvariants(const std::wstring& url, const std::wstring& folder, FolderNameCase folderCase) {
  const size_t p = ContentFolderPrefixLength(url, folder, folderCase);
  if (p > url.size()) Fail("prefix past the URL", folder, url, folderCase, url.size(), p);
  // The folder ends at a separator, and takes all the separators after it.
  if (p > 0 && !IsSeparator(url[p - 1]))
    Fail("prefix not ending at a separator", folder, url, folderCase, -1, p);
  if (p > 0 && p < url.size() && IsSeparator(url[p]))
    Fail("prefix leaving a separator", folder, url, folderCase, -1, p);
  const NavigationRule rule = FindNavigationRule(url, folder, folderCase);
  const NavigationRule searched = TableSearch(url, p);
  if (rule != searched)
    Fail("rule is not the table search after the prefix", folder, url, folderCase,
         static_cast<long>(searched), static_cast<long>(rule));
  // Ignoring case only adds ways to match.
  if (folderCase == FolderNameCase::Exact && p > 0 &&
      ContentFolderPrefixLength(url, folder, FolderNameCase::Ignored) == 0)
    Fail("folder found exactly but not ignoring case", folder, url, folderCase, p, 0);
}

// A generated folder in a generated URL: the rule comes from the tail, and the
// folder ends where it was written.
void CheckGenerated(Choices& in, FolderNameCase folderCase) {
  const Folder folder = MakeFolder(in);
  const std::wstring folderUnits = FolderUnits(folder);
  std::wstring url = FolderUrl(folder, folderCase, in);

  // Now and then a URL that must lie outside the folder: one letter in the
  // other case where case matters, or a name that goes on past the folder's.
  bool outside = false;
  const size_t variant = folder.kind == FolderKind::kRoot ? 0 : in.Below(8);
  if (variant == 1 && folderCase == FolderNameCase::Exact) {
    std::vector<size_t> letters;
    for (size_t i = 0; i < url.size(); ++i)
      if ((url[i] >= L'a' && url[i] <= L'z') || (url[i] >= L'A' && url[i] <= L'Z')) letters.push_back(i);
    // Only letters of the folder itself, not of "file://" or of escapes.
    std::vector<size_t> candidates;
    const size_t schemeEnd = url.compare(0, 5, L"file:") == 0 ? 5 : 0;
    for (const size_t i : letters)
      if (i >= schemeEnd && !(i >= 1 && url[i - 1] == L'%') && !(i >= 2 && url[i - 2] == L'%'))
        candidates.push_back(i);
    if (!candidates.empty()) {
      const size_t i = candidates[in.Below(candidates.size())];
      url[i] ^= 0x20;
      outside = true;
    }
  } else if (variant == 2) {
    // Before the folder's own trailing separator, which would otherwise make
    // the added name a folder inside it.
    static const wchar_t kNameCharacters[] = L"ghjkmnpqrtuvwxyz_-. ";
    const wchar_t c = kNameCharacters[in.Below(sizeof(kNameCharacters) / sizeof(wchar_t) - 1)];
    const size_t at = url.size() - (IsSeparator(url.back()) ? 1 : 0);
    url.insert(at, 1, c);
    outside = true;
  }

  // One or more separators, unless the folder (the root, or one written with
  // a separator at its end) already ends with one.
  const bool endsWithSeparator =
      !folder.chars.empty() && folder.chars.back().kind == FolderChar::kSeparator;
  size_t separators = in.Below(3) + (endsWithSeparator ? 0 : 1);
  for (size_t i = 0; i < separators; ++i) url += in.Flip() ? L'/' : L'\\';
  const size_t prefix = url.size();
  const std::wstring tail = Tail(in);
  url += tail;

  const size_t p = ContentFolderPrefixLength(url, folderUnits, folderCase);
  const NavigationRule rule = FindNavigationRule(url, folderUnits, folderCase);
  if (outside) {
    if (p != 0) Fail("folder found where the URL lies outside it", folderUnits, url, folderCase, 0, p);
    const NavigationRule expected = TableSearch(url, 0);
    if (rule != expected)
      Fail("rule outside the folder", folderUnits, url, folderCase, static_cast<long>(expected),
           static_cast<long>(rule));
  } else {
    if (p != prefix) Fail("folder prefix length", folderUnits, url, folderCase, prefix, p);
    // In the URL the tail starts after the folder, so even a page name at the
    // tail's very start counts.
    NavigationRule fromTail = NavigationRule::Refuse;
    for (size_t i = 0; i < 6; ++i) {
      if (tail.find(kPageNames[i]) != std::wstring::npos) {
        fromTail = kPageRules[i];
        break;
      }
    }
    if (rule != fromTail)
      Fail("rule inside the folder", folderUnits, url, folderCase, static_cast<long>(fromTail),
           static_cast<long>(rule));
  }
  CheckInvariants(url, folderUnits, folderCase);
}

// Bytes become pieces of URLs: whole page names and URL parts often, single
// characters otherwise, now and then any character of the code space.
std::wstring Characters(const uint8_t* data, size_t size) {
  static const wchar_t* const kTokens[] = {
      L"menu.html", L"contents.html", L"settings.html", L"exit.html", L"index.html",
      L"menu2.html", L"file://", L"file:///", L"%20", L"%2", L"%E6%97%A5", L"%5C", L"日本",
      L"%F0%A0%AE%B7", L"\xD842\xDFB7", L"\xDC93", L"%93", L"\\\\srv\\sh", L"Ü", L"ü"};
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

void CheckArbitrary(const uint8_t* data, size_t size, uint8_t flags, FolderNameCase folderCase) {
  if (size < 1) return;
  const size_t split = std::min<size_t>(size - 1, data[0] % 24);
  const std::wstring folder = Characters(data + 1, split);
  std::wstring url = Characters(data + 1 + split, size - 1 - split);
  // Often the URL starts with the folder as written.
  if (flags & 0x20) url = ((flags & 0x40) ? L"file://" : L"") + folder + L"\\" + url;
  CheckInvariants(url, folder, folderCase);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t flags = data[0];
  const FolderNameCase folderCase = (flags & 1) ? FolderNameCase::Ignored : FolderNameCase::Exact;
  if (flags & 0x10) {
    CheckArbitrary(data + 1, size - 1, flags, folderCase);
  } else {
    Choices in(data + 1, size - 1);
    CheckGenerated(in, folderCase);
  }

  // The decisions that follow the rule, against their plain statements.
  const bool firstOpening = flags & 2;
  const bool wasIconic = flags & 4;
  const bool wasZoomed = flags & 8;
  for (int r = 0; r <= static_cast<int>(NavigationRule::Refuse); ++r) {
    const auto rule = static_cast<NavigationRule>(r);
    const bool cancels = rule == NavigationRule::Menu      ? false
                         : rule == NavigationRule::Opening ? !firstOpening
                                                           : true;
    if (RuleCancelsNavigation(rule, firstOpening) != cancels) std::abort();
  }
  const int show = wasIconic ? SW_SHOWMINIMIZED : (wasZoomed ? 0 : SW_SHOWNORMAL);
  if (FlashcardEndShowCommand(wasIconic, wasZoomed) != show) std::abort();
  return 0;
}
