#include "browser/PageEncoding.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using Bytes = std::string_view;

constexpr unsigned char kFirstNonAscii = 0x80;
constexpr unsigned char kEscape = 0x1B;

// How well one character fits the text a deck is written in, per byte it
// takes. Scores are per byte so that the same bytes read three ways compare
// fairly however many characters each reading makes of them.
constexpr int kCommon = 4;      // kana, Japanese punctuation, full-width letters and digits
constexpr int kUsual = 3;       // kanji in everyday use, symbols, half-width katakana
constexpr int kRare = 2;        // second-level kanji, Greek, Cyrillic, vendor extensions
constexpr int kUnassigned = 0;  // valid bytes that name no character
// A byte no reading can place costs as much as two common characters gain:
// a few of them (a curly quote pasted from a word processor) do not change
// the guess, many do.
constexpr int kInvalidPenalty = 8;
// Valid multi-byte UTF-8 is structure other encodings seldom make by chance,
// so each of its bytes counts this much more.
constexpr int kUtf8StructureBonus = 1;

// A reading fits when its invalid bytes are few (one per this many bytes
// beyond ASCII, and a couple in any page) and its valid characters are on
// average at least rare ones: random bytes read as Shift_JIS make plenty of
// half-width katakana, but also many invalid bytes and unassigned rows.
constexpr size_t kBytesPerToleratedInvalid = 64;
constexpr size_t kToleratedInvalidInAnyPage = 2;
constexpr int kLeastAverageFit = kRare;
// With fewer bytes beyond ASCII than this (five characters of a two-byte
// encoding), one encoding's reading of a word is often as good as another's:
// a one-character EUC-JP word is just as well two half-width katakana. Of
// random one- to five-character EUC-JP words of kana and common kanji, some
// were guessed wrong at every length; of 600 six- and eight-character words,
// none.
constexpr size_t kBytesToTellApart = 12;
// One encoding reads a page clearly better than another when its score is
// higher by this much per byte beyond ASCII: Japanese text in one two-byte
// encoding read as another makes rarer characters throughout.
constexpr long kClearlyBetterPerByte = 1;

struct Fit {
  long validScore = 0;
  size_t validBytes = 0;
  size_t invalid = 0;

  // What the candidates are ranked by.
  long Score() const { return validScore - static_cast<long>(kInvalidPenalty) * static_cast<long>(invalid); }

  void Add(int perByte, size_t length) {
    validScore += static_cast<long>(perByte) * static_cast<long>(length);
    validBytes += length;
  }
  void AddInvalid() { ++invalid; }
  size_t NonAsciiBytes() const { return validBytes + invalid; }
  bool IsGood() const {
    const size_t nonAsciiBytes = NonAsciiBytes();
    return invalid <= kToleratedInvalidInAnyPage + nonAsciiBytes / kBytesPerToleratedInvalid &&
           validScore >= static_cast<long>(kLeastAverageFit) * static_cast<long>(validBytes);
  }
};

unsigned char At(Bytes text, size_t i) { return static_cast<unsigned char>(text[i]); }
bool InRange(unsigned value, unsigned first, unsigned last) { return value >= first && value <= last; }

// ---- JIS X 0208 rows (ku), shared by Shift_JIS and EUC-JP -------------------
constexpr unsigned kRowPunctuation = 1;
constexpr unsigned kRowSymbols = 2;
constexpr unsigned kRowAlphanumeric = 3;
constexpr unsigned kRowHiragana = 4;
constexpr unsigned kRowKatakana = 5;
constexpr unsigned kHiraganaCount = 83;
constexpr unsigned kKatakanaCount = 86;
constexpr unsigned kFirstForeignRow = 6;  // Greek, Cyrillic, box drawing
constexpr unsigned kLastForeignRow = 8;
constexpr unsigned kRowNecSpecials = 13;  // circled digits, units: Windows' additions
constexpr unsigned kFirstLevel1Row = 16;
constexpr unsigned kLastLevel1Row = 47;
constexpr unsigned kFirstLevel2Row = 48;
constexpr unsigned kLastLevel2Row = 84;
constexpr unsigned kFirstNecIbmRow = 89;  // Windows' IBM extensions, NEC-selected
constexpr unsigned kLastNecIbmRow = 92;

int RowFit(unsigned row, unsigned cell) {
  if (row == kRowPunctuation || row == kRowAlphanumeric) return kCommon;
  if (row == kRowHiragana) return cell <= kHiraganaCount ? kCommon : kUnassigned;
  if (row == kRowKatakana) return cell <= kKatakanaCount ? kCommon : kUnassigned;
  if (row == kRowSymbols) return kUsual;
  if (InRange(row, kFirstLevel1Row, kLastLevel1Row)) return kUsual;
  if (InRange(row, kFirstLevel2Row, kLastLevel2Row)) return kRare;
  if (InRange(row, kFirstForeignRow, kLastForeignRow) || row == kRowNecSpecials) return kRare;
  return kUnassigned;
}

// ---- Shift_JIS (code page 932) ----------------------------------------------
constexpr unsigned char kSjisHalfWidthFirst = 0xA1;
constexpr unsigned char kSjisHalfWidthLast = 0xDF;
constexpr unsigned char kSjisLowLeadFirst = 0x81;
constexpr unsigned char kSjisLowLeadLast = 0x9F;
constexpr unsigned char kSjisHighLeadFirst = 0xE0;
constexpr unsigned char kSjisHighLeadLast = 0xFC;
constexpr unsigned char kSjisUserFirst = 0xF0;  // user-defined characters
constexpr unsigned char kSjisUserLast = 0xF9;
constexpr unsigned char kSjisIbmFirst = 0xFA;   // IBM extensions
constexpr unsigned char kSjisDelete = 0x7F;
constexpr unsigned char kSjisTrailFirst = 0x40;
constexpr unsigned char kSjisTrailLast = 0xFC;
constexpr unsigned char kSjisOddRowLastTrail = 0x9E;  // trails past it are the even row

bool IsSjisHalfWidth(unsigned char byte) { return InRange(byte, kSjisHalfWidthFirst, kSjisHalfWidthLast); }

bool IsSjisLead(unsigned char byte) {
  return InRange(byte, kSjisLowLeadFirst, kSjisLowLeadLast) ||
         InRange(byte, kSjisHighLeadFirst, kSjisHighLeadLast);
}

int SjisPairFit(unsigned char lead, unsigned char trail) {
  if (InRange(lead, kSjisUserFirst, kSjisUserLast)) return kUnassigned;
  if (lead >= kSjisIbmFirst) return kRare;
  const unsigned pairOfRows = lead <= kSjisLowLeadLast ? lead - kSjisLowLeadFirst : lead - 0xC1;
  const bool evenRow = trail > kSjisOddRowLastTrail;
  const unsigned row = pairOfRows * 2 + (evenRow ? 2 : 1);
  const unsigned cell = evenRow ? trail - kSjisOddRowLastTrail : trail - kSjisTrailFirst + 1 - (trail > kSjisDelete);
  if (InRange(row, kFirstNecIbmRow, kLastNecIbmRow)) return kRare;
  return RowFit(row, cell);
}

Fit ReadAsShiftJis(Bytes text) {
  Fit fit;
  bool afterHalfWidth = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char byte = At(text, i);
    const bool halfWidth = IsSjisHalfWidth(byte);
    if (halfWidth) {
      // Half-width katakana comes in words; one alone between other
      // characters is more likely a byte of another encoding. (A byte after
      // a single-byte character starts a character of its own.)
      const bool inRun = afterHalfWidth || (i + 1 < text.size() && IsSjisHalfWidth(At(text, i + 1)));
      fit.Add(inRun ? kUsual : kRare, 1);
    }
    afterHalfWidth = halfWidth;
    if (byte < kFirstNonAscii || halfWidth) continue;
    if (!IsSjisLead(byte)) {
      fit.AddInvalid();
      continue;
    }
    if (i + 1 == text.size()) break;  // a character cut off by the window's end
    const unsigned char trail = At(text, i + 1);
    if (trail == kSjisDelete || !InRange(trail, kSjisTrailFirst, kSjisTrailLast)) {
      fit.AddInvalid();
      continue;
    }
    fit.Add(SjisPairFit(byte, trail), 2);
    ++i;
  }
  return fit;
}

// ---- EUC-JP ------------------------------------------------------------------
constexpr unsigned char kEucFirst = 0xA1;
constexpr unsigned char kEucLast = 0xFE;
constexpr unsigned char kEucRowBase = 0xA0;
constexpr unsigned char kEucKanaShift = 0x8E;  // then one half-width katakana
constexpr unsigned char kEucKanaLast = 0xDF;
constexpr unsigned char kEucSupplementShift = 0x8F;  // then two bytes of JIS X 0212

bool InEuc(unsigned char byte) { return InRange(byte, kEucFirst, kEucLast); }

Fit ReadAsEucJp(Bytes text) {
  Fit fit;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char byte = At(text, i);
    if (byte < kFirstNonAscii) continue;
    size_t length = 0;
    int perByte = kUnassigned;
    if (byte == kEucKanaShift) {
      length = 2;
      perByte = kRare;
    } else if (byte == kEucSupplementShift) {
      length = 3;
      perByte = kRare;
    } else if (InEuc(byte)) {
      length = 2;
    } else {
      fit.AddInvalid();
      continue;
    }
    if (i + length > text.size()) break;  // cut off by the window's end
    bool valid = true;
    for (size_t k = 1; k < length; ++k) valid = valid && InEuc(At(text, i + k));
    if (byte == kEucKanaShift) valid = valid && At(text, i + 1) <= kEucKanaLast;
    if (!valid) {
      fit.AddInvalid();
      continue;
    }
    if (InEuc(byte)) perByte = RowFit(byte - kEucRowBase, At(text, i + 1) - kEucRowBase);
    fit.Add(perByte, length);
    i += length - 1;
  }
  return fit;
}

// ---- UTF-8 ---------------------------------------------------------------------
struct CodeRange {
  uint32_t first;
  uint32_t last;
  int fit;
};

const CodeRange kUnicodeFits[] = {
    {0x0080, 0x009F, kUnassigned},  // C1 controls
    {0x00A0, 0x00FF, kUsual},       // Latin-1: é, ©, ×
    {0x2000, 0x206F, kUsual},       // punctuation: curly quotes, dashes, …
    {0x2100, 0x27FF, kUsual},       // arrows, shapes, stars
    {0x3000, 0x30FF, kCommon},      // Japanese punctuation, hiragana, katakana
    {0x3400, 0x4DBF, kRare},        // rare kanji
    {0x4E00, 0x9FFF, kUsual},       // kanji
    {0xF900, 0xFAFF, kRare},        // compatibility kanji
    {0xFF00, 0xFFEF, kCommon},      // full-width letters, half-width katakana
};

int CodePointFit(uint32_t codePoint) {
  for (const CodeRange& range : kUnicodeFits)
    if (InRange(codePoint, range.first, range.last)) return range.fit;
  return kRare;
}

Fit ReadAsUtf8(Bytes text) {
  Fit fit;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char lead = At(text, i);
    if (lead < kFirstNonAscii) continue;
    size_t length = 0;
    uint32_t value = 0;
    uint32_t smallest = 0;
    if (InRange(lead, 0xC2, 0xDF)) {
      length = 2, value = lead & 0x1Fu, smallest = 0x80;
    } else if (InRange(lead, 0xE0, 0xEF)) {
      length = 3, value = lead & 0x0Fu, smallest = 0x800;
    } else if (InRange(lead, 0xF0, 0xF4)) {
      length = 4, value = lead & 0x07u, smallest = 0x10000;
    } else {
      fit.AddInvalid();
      continue;
    }
    if (i + length > text.size()) break;  // cut off by the window's end
    bool valid = true;
    for (size_t k = 1; k < length && valid; ++k) {
      const unsigned char next = At(text, i + k);
      valid = (next & 0xC0u) == 0x80u;
      value = (value << 6) | (next & 0x3Fu);
    }
    valid = valid && value >= smallest && value <= 0x10FFFF && !InRange(value, 0xD800, 0xDFFF);
    if (!valid) {
      fit.AddInvalid();
      continue;
    }
    fit.Add(CodePointFit(value) + kUtf8StructureBonus, length);
    i += length - 1;
  }
  return fit;
}

// ---- ISO-2022-JP -----------------------------------------------------------------
// Seven-bit text that switches to JIS X 0208 with ESC $ B or ESC $ @ (and to
// half-width katakana with ESC ( I); a page with them and nothing beyond ASCII
// is ISO-2022-JP.
bool HasJisEscape(Bytes text) {
  for (const Bytes escape : {Bytes("\x1B$B"), Bytes("\x1B$@"), Bytes("\x1B(I")})
    if (text.find(escape) != Bytes::npos) return true;
  return false;
}

bool IsSignificant(unsigned char byte) { return byte >= kFirstNonAscii || byte == kEscape; }

// Eight bytes at a time: a page's long ASCII stretches (an inline image, a
// long index) are passed over at memory speed, since the program looks for
// the first significant byte on the UI thread.
using Word = uint64_t;
constexpr Word kEveryByte = ~Word{0} / 0xFF;  // 0x0101…01
constexpr Word kHighBits = kEveryByte * 0x80;
bool WordMayBeSignificant(Word word) {
  const Word escapes = word ^ (kEveryByte * kEscape);  // a zero byte where an escape was
  const bool hasEscape = ((escapes - kEveryByte) & ~escapes & kHighBits) != 0;
  return (word & kHighBits) != 0 || hasEscape;
}

size_t FirstSignificant(Bytes text) {
  size_t i = 0;
  for (Word word; i + sizeof word <= text.size(); i += sizeof word) {
    std::memcpy(&word, text.data() + i, sizeof word);
    if (WordMayBeSignificant(word)) break;
  }
  for (; i < text.size(); ++i)
    if (IsSignificant(At(text, i))) return i;
  return Bytes::npos;
}

bool HasNonAscii(Bytes text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= kFirstNonAscii) return true;
  return false;
}

const Bytes kUtf8Mark("\xEF\xBB\xBF");
const Bytes kUtf16LeMark("\xFF\xFE");
const Bytes kUtf16BeMark("\xFE\xFF");

bool StartsWith(Bytes text, Bytes prefix) { return text.substr(0, prefix.size()) == prefix; }

// The part of a page the guess weighs: a window from the first byte beyond
// ASCII (or escape) in the sample on; empty when there is none.
Bytes GuessWindow(Bytes bytes) {
  const Bytes sample = bytes.substr(0, kEncodingSampleLimit);
  const size_t start = FirstSignificant(sample);
  if (start == Bytes::npos) return Bytes();
  return sample.substr(start, kEncodingWindow);
}

struct Candidate {
  PageEncoding encoding;
  Fit fit;
};

// Each encoding the guess can read, in the order ties are settled in:
// Shift_JIS before EUC-JP is what makes half-width katakana Shift_JIS.
constexpr size_t kCandidateCount = 3;
std::array<Candidate, kCandidateCount> ReadAsEachCandidate(Bytes window) {
  return {{
      {PageEncoding::Utf8, ReadAsUtf8(window)},
      {PageEncoding::ShiftJis, ReadAsShiftJis(window)},
      {PageEncoding::EucJp, ReadAsEucJp(window)},
  }};
}

}  // namespace

EncodingGuess GuessUndeclaredEncoding(Bytes bytes) {
  EncodingGuess guess;
  if (StartsWith(bytes, kUtf8Mark)) guess.encoding = PageEncoding::Utf8;
  else if (StartsWith(bytes, kUtf16LeMark)) guess.encoding = PageEncoding::Utf16Le;
  else if (StartsWith(bytes, kUtf16BeMark)) guess.encoding = PageEncoding::Utf16Be;
  if (guess.encoding != PageEncoding::EngineDefault) return guess;

  const Bytes window = GuessWindow(bytes);
  if (window.empty()) {
    guess.textBeyondSample = bytes.size() > kEncodingSampleLimit &&
                             FirstSignificant(bytes.substr(kEncodingSampleLimit)) != Bytes::npos;
    return guess;
  }
  if (!HasNonAscii(window)) {
    if (HasJisEscape(window)) guess.encoding = PageEncoding::Iso2022Jp;
    return guess;
  }

  const auto candidates = ReadAsEachCandidate(window);
  const Candidate* best = &candidates[0];
  for (const Candidate& candidate : candidates)
    if (candidate.fit.Score() > best->fit.Score()) best = &candidate;
  if (!best->fit.IsGood()) {
    guess.nothingFits = true;
    return guess;
  }
  guess.encoding = best->encoding;
  if (best->fit.NonAsciiBytes() < kBytesToTellApart) {
    // Another reading is as plausible when it places every byte the guess
    // places and makes characters of them: not a reading of lone invalid bytes.
    for (const Candidate& candidate : candidates) {
      const Fit& fit = candidate.fit;
      if (&candidate != best && fit.IsGood() && fit.validBytes > 0 && fit.invalid <= best->fit.invalid)
        guess.alsoFits.push_back(candidate.encoding);
    }
  }
  return guess;
}

PageEncoding EncodingFittingBetterThan(Bytes bytes, PageEncoding declared) {
  const Bytes window = GuessWindow(bytes);
  if (!HasNonAscii(window)) return PageEncoding::EngineDefault;
  const auto candidates = ReadAsEachCandidate(window);
  const Candidate* best = &candidates[0];
  const Candidate* stated = nullptr;
  for (const Candidate& candidate : candidates) {
    if (candidate.fit.Score() > best->fit.Score()) best = &candidate;
    if (candidate.encoding == declared) stated = &candidate;
  }
  if (stated == nullptr || best == stated || !best->fit.IsGood() || best->fit.NonAsciiBytes() < kBytesToTellApart)
    return PageEncoding::EngineDefault;
  const long margin = kClearlyBetterPerByte * static_cast<long>(best->fit.NonAsciiBytes());
  const bool clearlyBetter = !stated->fit.IsGood() || best->fit.Score() - stated->fit.Score() >= margin;
  return clearlyBetter ? best->encoding : PageEncoding::EngineDefault;
}

bool DeclaresCharset(Bytes firstBytes) {
  std::string page(firstBytes);
  for (char& c : page) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  size_t at = 0;
  while ((at = page.find('<', at)) != std::string::npos) {
    if (page.compare(at, 4, "<!--") == 0) {
      at = page.find("-->", at + 4);
      if (at == std::string::npos) return false;
      continue;
    }
    if (page.compare(at, 5, "<body") == 0) return false;
    const size_t end = page.find('>', at);
    if (end == std::string::npos) return false;
    if (page.compare(at, 5, "<meta") == 0 && page.find("charset", at) < end) return true;
    at = end;
  }
  return false;
}

bool IsEncodingSampleComplete(Bytes firstBytes) {
  if (firstBytes.size() >= kEncodingSampleLimit) return true;
  const size_t start = FirstSignificant(firstBytes);
  return start != Bytes::npos && firstBytes.size() - start >= kEncodingWindow;
}

const char* EncodingLabel(PageEncoding encoding) {
  switch (encoding) {
    case PageEncoding::EngineDefault: return nullptr;
    case PageEncoding::Utf8: return "UTF-8";
    case PageEncoding::ShiftJis: return "Shift_JIS";
    case PageEncoding::EucJp: return "EUC-JP";
    case PageEncoding::Iso2022Jp: return "ISO-2022-JP";
    case PageEncoding::Utf16Le: return "UTF-16LE";
    case PageEncoding::Utf16Be: return "UTF-16BE";
  }
  return nullptr;
}
