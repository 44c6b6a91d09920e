#include "framework/gtk/PageCharset.h"

#include <glib.h>

#include <cstdio>
#include <memory>
#include <string>

#include "framework/gtk/FileUri.h"

namespace fxgtk {

namespace {

constexpr char kShiftJis[] = "Shift_JIS";
constexpr char kEucJp[] = "EUC-JP";
constexpr char kIso2022Jp[] = "ISO-2022-JP";
constexpr char kUtf8[] = "UTF-8";
constexpr unsigned char kFirstNonAsciiByte = 0x80;
// EUC-JP: two bytes from 0xA1..0xFE; half-width katakana as 0x8E and one
// byte 0xA1..0xDF; the supplementary set as 0x8F and two bytes 0xA1..0xFE.
constexpr unsigned char kEucFirst = 0xA1;
constexpr unsigned char kEucLast = 0xFE;
constexpr unsigned char kEucKanaShift = 0x8E;
constexpr unsigned char kEucKanaLast = 0xDF;
constexpr unsigned char kEucSupplementShift = 0x8F;
// Enough of the page to tell: Japanese text shows its encoding in the first
// few characters beyond ASCII.
constexpr size_t kSampleBytes = 64 * 1024;
// A sample cut in the middle of a character ends in at most this many bytes
// of it.
constexpr size_t kLongestUtf8Tail = 3;

std::string ReadSample(const char* uri) {
  const std::string path = FileSystemPathOf(uri);
  if (path.empty()) return std::string();
  std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return std::string();
  std::string sample(kSampleBytes, '\0');
  sample.resize(std::fread(&sample[0], 1, sample.size(), file.get()));
  return sample;
}

bool IsFull(const std::string& sample) { return sample.size() == kSampleBytes; }

bool HasNonAscii(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= kFirstNonAsciiByte) return true;
  return false;
}

bool IsUtf8(const std::string& text) {
  const gchar* end = nullptr;
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), &end)) return true;
  // Only a character cut off by the end of the sample may be incomplete.
  const size_t checked = static_cast<size_t>(end - text.data());
  return IsFull(text) && text.size() - checked <= kLongestUtf8Tail && text[checked] != '\0' &&
         g_utf8_get_char_validated(end, static_cast<gssize>(text.size() - checked)) ==
             static_cast<gunichar>(-2);
}

bool InEucRange(unsigned char byte) { return byte >= kEucFirst && byte <= kEucLast; }

// Shift_JIS text nearly always has bytes EUC-JP cannot have (hiragana start
// with 0x82), while EUC-JP text can also pass for Shift_JIS: so EUC-JP is
// what a text is when it is valid as EUC-JP.
bool IsEucJp(const std::string& text) {
  const size_t size = text.size();
  for (size_t i = 0; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < kFirstNonAsciiByte) continue;
    size_t trail = 0;
    if (byte == kEucKanaShift) {
      if (i + 1 < size) {
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if (next < kEucFirst || next > kEucKanaLast) return false;
      }
      trail = 1;
    } else if (byte == kEucSupplementShift) {
      trail = 2;
    } else if (InEucRange(byte)) {
      trail = 1;
    } else {
      return false;
    }
    for (size_t k = 1; k <= trail && i + k < size; ++k)
      if (!InEucRange(static_cast<unsigned char>(text[i + k]))) return false;
    if (i + trail >= size && !IsFull(text)) return false;
    i += trail;
  }
  return true;
}

// ISO-2022-JP is seven-bit text that switches character sets with escape
// sequences (ESC $ B, ESC $ @, ESC ( J).
bool IsIso2022Jp(const std::string& text) {
  if (HasNonAscii(text)) return false;
  for (const char* start : {"\x1B$B", "\x1B$@", "\x1B(J"})
    if (text.find(start) != std::string::npos) return true;
  return false;
}

}  // namespace

const char* UndeclaredCharsetFor(const char* uri) {
  const std::string sample = ReadSample(uri);
  if (IsIso2022Jp(sample)) return kIso2022Jp;
  if (!HasNonAscii(sample)) return kShiftJis;
  if (IsUtf8(sample)) return kUtf8;
  if (IsEucJp(sample)) return kEucJp;
  return kShiftJis;
}

}  // namespace fxgtk
