/*
 * Converts file-system byte names to wide strings and back, decoding valid UTF-8 and escaping
 * every other byte as one lone surrogate.
 */
#include "framework/core/FileSystemName.h"

#include "framework/core/Utf8.h"

namespace {

constexpr unsigned kFirstEscapedByte = 0xDC80;  // stands for byte 0x80
constexpr unsigned kLastEscapedByte = 0xDCFF;   // stands for byte 0xFF
constexpr unsigned char kFirstNonAsciiByte = 0x80;

}  // namespace

std::wstring FromFileSystemName(const char* name) {
  std::wstring out;
  if (name == nullptr) return out;
  const auto* p = reinterpret_cast<const unsigned char*>(name);
  while (*p != '\0') {
    unsigned long codePoint = 0;
    if (const size_t length = fx::DecodeUtf8(p, codePoint)) {
      fx::AppendWide(out, codePoint);
      p += length;
    } else {
      // For example, a byte 0x82 that does not decode becomes 0xDC80 + (0x82 - 0x80) = U+DC82.
      out += static_cast<wchar_t>(kFirstEscapedByte + (*p++ - kFirstNonAsciiByte));
    }
  }
  return out;
}

std::string ToFileSystemName(const std::wstring& text) {
  std::string out;
  std::wstring run;  // text between escaped bytes, written as UTF-8
  for (const wchar_t c : text) {
    const unsigned value = static_cast<unsigned>(c);
    if (value >= kFirstEscapedByte && value <= kLastEscapedByte) {
      // The pending run is flushed first so bytes keep their order; U+DC82 gives back 0x80 + 0x02
      // = byte 0x82.
      out += fx::ToUtf8(run);
      run.clear();
      out += static_cast<char>(kFirstNonAsciiByte + (value - kFirstEscapedByte));
    } else {
      run += c;
    }
  }
  return out + fx::ToUtf8(run);
}
