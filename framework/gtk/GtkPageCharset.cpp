#include "framework/gtk/GtkPageCharset.h"

#include <glib.h>

#include <cstdio>
#include <memory>
#include <string>

namespace fxgtk {

namespace {

constexpr char kJapaneseDefault[] = "Shift_JIS";
constexpr char kUtf8[] = "UTF-8";
constexpr unsigned char kFirstNonAsciiByte = 0x80;
// Enough of the page to tell: Japanese text shows its encoding in the first
// few characters beyond ASCII.
constexpr size_t kSampleBytes = 64 * 1024;
// A sample cut in the middle of a character ends in at most this many bytes
// of it.
constexpr size_t kLongestUtf8Tail = 3;

std::string ReadSample(const char* uri) {
  std::unique_ptr<gchar, decltype(&g_free)> path(g_filename_from_uri(uri, nullptr, nullptr), g_free);
  if (!path) return std::string();
  std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path.get(), "rb"), std::fclose);
  if (!file) return std::string();
  std::string sample(kSampleBytes, '\0');
  sample.resize(std::fread(&sample[0], 1, sample.size(), file.get()));
  return sample;
}

bool IsUtf8BeyondAscii(const std::string& text) {
  const gchar* end = nullptr;
  const bool valid = g_utf8_validate(text.data(), static_cast<gssize>(text.size()), &end);
  // Only a character cut off by the end of the sample may be incomplete.
  const size_t checked = static_cast<size_t>(end - text.data());
  if (!valid && (text.size() < kSampleBytes || text.size() - checked > kLongestUtf8Tail ||
                 text[checked] == '\0'))
    return false;
  for (size_t i = 0; i < checked; ++i)
    if (static_cast<unsigned char>(text[i]) >= kFirstNonAsciiByte) return true;
  return false;
}

}  // namespace

const char* UndeclaredCharsetFor(const char* uri) {
  return IsUtf8BeyondAscii(ReadSample(uri)) ? kUtf8 : kJapaneseDefault;
}

}  // namespace fxgtk
