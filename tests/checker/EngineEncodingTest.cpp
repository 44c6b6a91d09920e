#include <gtest/gtest.h>

#include "checker/EngineEncoding.h"

namespace {

TEST(EngineEncoding, ReadsLabelsAsTheEngineDoes) {
  const struct {
    const char* label;
    const char* expected;
  } cases[] = {
      {"Shift_JIS", "CP932"}, {" x-sjis ", "CP932"},     {"Windows-31J", "CP932"},
      {"euc-jp", "EUC-JP"},   {"ISO-2022-JP", "ISO-2022-JP"}, {"UTF8", "UTF-8"},
      {"iso-8859-1", "CP1252"}, {"US-ASCII", "CP1252"},
      // Labels without a web meaning of their own go to iconv as they are.
      {"GB2312", "GB2312"},   {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EngineEncoding(c.label), c.expected) << c.label;
}

}  // namespace
