/*
 * Converts text between UTF-8 bytes, code points and wide strings whose unit size depends on the
 * platform. ToUtf8 folds each high-low surrogate pair into one code point and encodes it with
 * AppendUtf8. FromUtf8 walks the bytes with DecodeUtf8 and passes each code point to AppendWide,
 * which splits a supplementary code point into a pair only where wchar_t is 16 bits. If any
 * sequence fails to decode, FromUtf8 throws away what it has built and turns every byte into the
 * wide character of the same value.
 */
#include "framework/core/Utf8.h"

namespace fx {

namespace {

constexpr unsigned long kFirstSurrogate = 0xD800;
constexpr unsigned long kFirstLowSurrogate = 0xDC00;
constexpr unsigned long kLastSurrogate = 0xDFFF;
constexpr unsigned long kLastCodePoint = 0x10FFFF;
constexpr unsigned long kFirstSupplementary = 0x10000;
constexpr unsigned kSurrogateBits = 10;
constexpr unsigned long kSurrogateMask = 0x3FF;
// Decided at compile time: with a 2-byte wchar_t, wide strings hold UTF-16 units and need
// surrogate pairs; otherwise each wchar_t holds a whole code point.
constexpr bool kWideIsUtf16 = sizeof(wchar_t) == 2;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

void AppendUtf8(std::string& out, unsigned long cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // For example, U+20AC lands in this branch and gives 0xE2, then 0x80 | (0x82 & 0x3F) = 0x82,
    // then 0x80 | 0x2C = 0xAC.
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

void AppendWide(std::wstring& out, unsigned long cp) {
  if (kWideIsUtf16 && cp >= kFirstSupplementary) {
    // For example, U+1F600 leaves an offset of 0xF600. Shifting it right by 10 gives 0x3D, so the
    // high unit is 0xD83D; the low 10 bits are 0x200, so the low unit is 0xDE00.
    const unsigned long offset = cp - kFirstSupplementary;
    out += static_cast<wchar_t>(kFirstSurrogate + (offset >> kSurrogateBits));
    out += static_cast<wchar_t>(kFirstLowSurrogate + (offset & kSurrogateMask));
  } else {
    out += static_cast<wchar_t>(cp);
  }
}

size_t DecodeUtf8(const unsigned char* p, unsigned long& codePoint) {
  const unsigned char lead = p[0];
  if (lead < 0x80) {
    codePoint = lead;
    return lead == 0 ? 0 : 1;
  }
  size_t length = 0;
  unsigned long value = 0;
  unsigned long smallest = 0;
  // 0xC0 and 0xC1 are left out because they could only begin overlong two-byte forms. Leads above
  // 0xF4 are left out because they would encode values past U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, smallest = kFirstSupplementary;
  } else {
    return 0;
  }
  for (size_t i = 1; i < length; ++i) {
    // A NUL is not a continuation byte, so a sequence cut short by the terminator stops here
    // without reading past it.
    if (!IsContinuation(p[i])) return 0;
    value = (value << 6) | (p[i] & 0x3F);
  }
  // Catches overlong forms: E0 80 80 decodes to 0, which is below the 0x800 that three bytes
  // require.
  if (value < smallest || value > kLastCodePoint || (value >= kFirstSurrogate && value <= kLastSurrogate))
    return 0;
  codePoint = value;
  return length;
}

std::string ToUtf8(const std::wstring& text) {
  std::string utf8;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned long cp = static_cast<unsigned long>(text[i]);
    // Only a high surrogate followed by a low one is combined. A lone surrogate goes to AppendUtf8
    // unchanged and comes out as three bytes.
    if (cp >= kFirstSurrogate && cp < kFirstLowSurrogate && i + 1 < text.size()) {
      const unsigned long low = static_cast<unsigned long>(text[i + 1]);
      if (low >= kFirstLowSurrogate && low <= kLastSurrogate) {
        cp = kFirstSupplementary + ((cp - kFirstSurrogate) << kSurrogateBits) + (low - kFirstLowSurrogate);
        ++i;
      }
    }
    AppendUtf8(utf8, cp);
  }
  return utf8;
}

std::string ToUtf8(const wchar_t* text) { return text == nullptr ? std::string() : ToUtf8(std::wstring(text)); }

std::wstring FromUtf8(const char* text) {
  std::wstring out;
  if (text == nullptr) return out;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p != '\0') {
    unsigned long cp = 0;
    const size_t length = DecodeUtf8(p, cp);
    if (length == 0) {
      // The output is rebuilt from the start, so bytes that did decode also become one character
      // each, and the result uses one reading throughout.
      out.clear();
      for (p = reinterpret_cast<const unsigned char*>(text); *p != '\0'; ++p) out += static_cast<wchar_t>(*p);
      return out;
    }
    AppendWide(out, cp);
    p += length;
  }
  return out;
}

}  // namespace fx
