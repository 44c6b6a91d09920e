#include <gtest/gtest.h>

#include "framework/core/FileSystemName.h"

namespace {

struct NameCase {
  const char* bytes;
  const wchar_t* wide;
};

// Bytes that are not UTF-8 stand for themselves as U+DC80..U+DCFF and come
// back unchanged; valid UTF-8 is read as text.
TEST(FileSystemName, NonUtf8BytesSurviveTheRoundTrip) {
  const NameCase cases[] = {
      {"/home/deck", L"/home/deck"},
      {"/home/\xE6\x97\xA5\xE6\x9C\xAC", L"/home/日本"},
      // 日本 in Shift_JIS.
      {"/tmp/\x93\xFA\x96\x7B", L"/tmp/\xDC93\xDCFA\xDC96\x7B"},
      // A UTF-8 sequence cut short, a lone continuation byte, an encoded surrogate.
      {"a\xE6\x97z", L"a\xDCE6\xDC97z"},
      {"\x80", L"\xDC80"},
      {"\xED\xB2\x80", L"\xDCED\xDCB2\xDC80"},
      {"\xFF\xFE", L"\xDCFF\xDCFE"},
      // An overlong slash, a value past U+10FFFF; a four-byte character is text.
      {"\xC0\xAF", L"\xDCC0\xDCAF"},
      {"\xF4\x90\x80\x80", L"\xDCF4\xDC90\xDC80\xDC80"},
      {"\xF0\x9F\x93\x9A", L"\U0001F4DA"},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(FromFileSystemName(c.bytes), c.wide) << c.bytes;
    EXPECT_EQ(ToFileSystemName(c.wide), c.bytes) << c.bytes;
  }
}

}  // namespace
