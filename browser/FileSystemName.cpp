/*
 * Turns file-system names, which are byte strings, into wide strings and back. FromFileSystemName
 * decodes each valid UTF-8 sequence to its code point and maps every other byte 0x80..0xFF to one
 * unit U+DC80..U+DCFF. ToFileSystemName takes those units back to their bytes and writes
 * everything else as UTF-8, so escaped bytes come back unchanged. Where wchar_t is two bytes, code
 * points past U+FFFF travel as surrogate pairs.
 */
#include "browser/FileSystemName.h"

#include "framework/core/Utf8.h"

namespace {

constexpr unsigned kFirstEscapedByte = 0xDC80;  // stands for byte 0x80
constexpr unsigned kLastEscapedByte = 0xDCFF;   // stands for byte 0xFF
constexpr unsigned char kFirstNonAsciiByte = 0x80;
constexpr unsigned kFirstSurrogate = 0xD800;
constexpr unsigned kFirstLowSurrogate = 0xDC00;
constexpr unsigned kLastSurrogate = 0xDFFF;
constexpr unsigned kLastCodePoint = 0x10FFFF;
constexpr unsigned kFirstSupplementary = 0x10000;
constexpr unsigned kSurrogateBits = 10;
constexpr unsigned kSurrogateMask = 0x3FF;
constexpr bool kWideIsUtf16 = sizeof(wchar_t) == 2;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point of the valid UTF-8 sequence at p, and its length; 0 for a
// byte that starts no valid sequence (overlong forms, surrogates and values
// past U+10FFFF included).
size_t DecodeOne(const unsigned char* p, unsigned& codePoint) {
  const unsigned char lead = p[0];
  size_t length = 0;
  unsigned value = 0;
  unsigned smallest = 0;
  // Leads C0 and C1 could only start overlong two-byte forms, so the two-byte range starts at C2;
  // F4 is the last lead that can stay within U+10FFFF.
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
    // A NUL ends the name, and is no continuation byte either.
    if (!IsContinuation(p[i])) return 0;
    value = (value << 6) | (p[i] & 0x3F);
  }
  if (value < smallest || value > kLastCodePoint || (value >= kFirstSurrogate && value <= kLastSurrogate))
    return 0;
  codePoint = value;
  return length;
}

void AppendWide(std::wstring& out, unsigned codePoint) {
  if (kWideIsUtf16 && codePoint >= kFirstSupplementary) {
    const unsigned offset = codePoint - kFirstSupplementary;
    // U+1F600 gives offset 0xF600, so the high unit is 0xD83D and the low unit is 0xDE00.
    out += static_cast<wchar_t>(kFirstSurrogate + (offset >> kSurrogateBits));
    out += static_cast<wchar_t>(kFirstLowSurrogate + (offset & kSurrogateMask));
  } else {
    out += static_cast<wchar_t>(codePoint);
  }
}

}  // namespace

std::wstring FromFileSystemName(const char* name) {
  std::wstring out;
  if (name == nullptr) return out;
  const auto* p = reinterpret_cast<const unsigned char*>(name);
  while (*p != '\0') {
    unsigned codePoint = 0;
    if (*p < kFirstNonAsciiByte) {
      out += static_cast<wchar_t>(*p++);
    } else if (const size_t length = DecodeOne(p, codePoint)) {
      AppendWide(out, codePoint);
      p += length;
    } else {
      // A byte that starts no valid sequence, such as a lone 0xE9, becomes U+DCE9 (0xDC80 + 0x69),
      // a lone surrogate that no decoded character produces.
      out += static_cast<wchar_t>(kFirstEscapedByte + (*p++ - kFirstNonAsciiByte));
    }
  }
  return out;
}

std::string ToFileSystemName(const std::wstring& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned c = static_cast<unsigned>(text[i]);
    // These units are low surrogates, so they are turned back into their single byte before any
    // pair handling.
    if (c >= kFirstEscapedByte && c <= kLastEscapedByte) {
      out += static_cast<char>(kFirstNonAsciiByte + (c - kFirstEscapedByte));
      continue;
    }
    // A high surrogate is joined with the next unit only when that unit is a low surrogate;
    // otherwise it is passed on alone.
    const bool pairStart = kWideIsUtf16 && c >= kFirstSurrogate && c < kFirstLowSurrogate &&
                           i + 1 < text.size();
    if (pairStart) {
      const unsigned low = static_cast<unsigned>(text[i + 1]);
      if (low >= kFirstLowSurrogate && low <= kLastSurrogate) {
        c = kFirstSupplementary + ((c - kFirstSurrogate) << kSurrogateBits) + (low - kFirstLowSurrogate);
        ++i;
      }
    }
    fx::AppendUtf8(out, c);
  }
  return out;
}
