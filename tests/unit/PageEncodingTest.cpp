#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "browser/PageEncoding.h"

namespace {

const char kText[] = "漢字の読み方をおぼえよう。ひらがな、カタカナ、ＡＢＣ１２３、ー。";

// text (UTF-8) in the named encoding, as a page written on another system holds it.
std::string Encoded(const std::string& text, const char* encoding) {
  const iconv_t converter = iconv_open(encoding, "UTF-8");
  EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1)) << encoding;
  std::string out(text.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char* outPtr = &out[0];
  size_t outLeft = out.size();
  EXPECT_NE(iconv(converter, &in, &inLeft, &outPtr, &outLeft), static_cast<size_t>(-1)) << encoding;
  iconv(converter, nullptr, nullptr, &outPtr, &outLeft);
  iconv_close(converter);
  out.resize(out.size() - outLeft);
  return out;
}

std::string Page(const std::string& body) {
  return "<!DOCTYPE html><html><head><title>t</title></head><body><p>" + body + "</p></body></html>";
}

// Bytes beyond ASCII that no Japanese text makes: a fixed pseudo-random
// sequence, as in a binary file given an .html name.
std::string Garbage(size_t size) {
  std::string out;
  uint32_t state = 12345;
  for (size_t i = 0; i < size; ++i) {
    state = state * 1103515245u + 12345u;
    out += static_cast<char>(0x80 | ((state >> 16) & 0x7F));
  }
  return out;
}

struct GuessCase {
  const char* what;
  std::string bytes;
  PageEncoding expected;
  bool nothingFits;
};

TEST(PageEncoding, GuessesTheEncodingOfUndeclaredPages) {
  const std::string longAsciiHead(70 * 1024, 'a');
  const GuessCase cases[] = {
      {"UTF-8", Page(kText), PageEncoding::Utf8, false},
      {"UTF-8 after more than 64 KiB of ASCII", Page("<!--" + longAsciiHead + "-->" + kText),
       PageEncoding::Utf8, false},
      {"UTF-8 with a stray Windows-1252 quote", Page("\x93" + std::string(kText)), PageEncoding::Utf8, false},
      {"Shift_JIS", Encoded(Page(kText), "CP932"), PageEncoding::ShiftJis, false},
      {"Shift_JIS chapter heading", Encoded(Page("第1章の問題"), "CP932"), PageEncoding::ShiftJis, false},
      // Short pages, where one odd byte weighs as much as the text itself.
      {"a few UTF-8 characters after a stray quote", "<p>\x93" + std::string("日本語") + "</p>",
       PageEncoding::Utf8, false},
      {"a few Shift_JIS characters and a byte no encoding has", "<p>\x91\xE6" "1\x8F\xCD\xFD</p>",
       PageEncoding::ShiftJis, false},
      {"Shift_JIS half-width katakana, also valid EUC-JP", Encoded(Page("ｶﾀｶﾅｶｰﾄﾞ"), "CP932"),
       PageEncoding::ShiftJis, false},
      {"EUC-JP", Encoded(Page(kText), "EUC-JP"), PageEncoding::EucJp, false},
      {"EUC-JP hiragana only, also valid half-width katakana", Encoded(Page("ひらがなだけのぶん"), "EUC-JP"),
       PageEncoding::EucJp, false},
      {"ISO-2022-JP", Encoded(Page(kText), "ISO-2022-JP"), PageEncoding::Iso2022Jp, false},
      {"pure ASCII", Page("plain text"), PageEncoding::EngineDefault, false},
      {"empty", "", PageEncoding::EngineDefault, false},
      {"a byte-order mark wins over Shift_JIS bytes", "\xEF\xBB\xBF" + Encoded(Page(kText), "CP932"),
       PageEncoding::Utf8, false},
      {"UTF-16 byte-order mark", std::string("\xFF\xFE<\0h\0", 6), PageEncoding::Utf16Le, false},
      {"garbage", Page(Garbage(4096)), PageEncoding::EngineDefault, true},
      {"UTF-8 only after the sample limit",
       std::string(kEncodingSampleLimit, ' ') + kText, PageEncoding::EngineDefault, false},
  };
  for (const GuessCase& c : cases) {
    const EncodingGuess guess = GuessUndeclaredEncoding(c.bytes);
    EXPECT_EQ(guess.encoding, c.expected) << c.what;
    EXPECT_EQ(guess.nothingFits, c.nothingFits) << c.what;
  }
}

// A few invalid bytes are tolerated; text mostly invalid in every reading is not.
TEST(PageEncoding, ToleratesAFewInvalidBytesButNotMany) {
  std::string someStray;
  std::string mostlyStray;
  for (int i = 0; i < 20; ++i) {
    someStray += std::string(kText) + (i % 10 == 0 ? "\x93" : "");
    mostlyStray += "\x93\x80\xFF" + std::string("a");
  }
  EXPECT_EQ(GuessUndeclaredEncoding(Page(someStray)).encoding, PageEncoding::Utf8);
  EXPECT_TRUE(GuessUndeclaredEncoding(Page(mostlyStray)).nothingFits);
}

// A reader may stop once it holds all the guess looks at.
TEST(PageEncoding, SampleIsCompleteAWindowPastTheFirstTextBeyondAscii) {
  const std::string ascii(1000, 'a');
  const std::string japanese = ascii + kText;
  struct {
    std::string sample;
    bool complete;
  } cases[] = {
      {ascii, false},
      {japanese, false},
      {japanese + std::string(kEncodingWindow, 'a'), true},
      {std::string(ascii.size() + kEncodingWindow, 'a'), false},
      {std::string(kEncodingSampleLimit, 'a'), true},
      {"\x1B$B" + std::string(kEncodingWindow, '!'), true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsEncodingSampleComplete(c.sample), c.complete) << c.sample.size();
  // Whatever a page holds past a complete sample does not change the guess.
  const std::string sample = japanese + std::string(kEncodingWindow, 'a');
  EXPECT_EQ(GuessUndeclaredEncoding(sample).encoding,
            GuessUndeclaredEncoding(sample + Encoded(kText, "EUC-JP")).encoding);
}

// A word or two beyond ASCII can read just as well in another encoding: the
// guess names those it cannot rule out. Longer text is told apart.
TEST(PageEncoding, NamesTheOtherEncodingsAShortTextFitsAsWell) {
  const struct {
    const char* what;
    std::string bytes;
    PageEncoding expected;
    std::vector<PageEncoding> alsoFits;
  } cases[] = {
      {"one EUC-JP kanji, also two half-width katakana", Page(Encoded("間", "EUC-JP")), PageEncoding::ShiftJis,
       {PageEncoding::EucJp}},
      {"two EUC-JP kana", Page(Encoded("かな", "EUC-JP")), PageEncoding::EucJp, {PageEncoding::ShiftJis}},
      {"an EUC-JP sentence", Page(Encoded(kText, "EUC-JP")), PageEncoding::EucJp, {}},
      {"a Shift_JIS sentence", Page(Encoded(kText, "CP932")), PageEncoding::ShiftJis, {}},
      {"a UTF-8 sentence", Page(kText), PageEncoding::Utf8, {}},
      {"ASCII", Page("plain"), PageEncoding::EngineDefault, {}},
  };
  for (const auto& c : cases) {
    const EncodingGuess guess = GuessUndeclaredEncoding(c.bytes);
    EXPECT_EQ(guess.encoding, c.expected) << c.what;
    EXPECT_EQ(guess.alsoFits, c.alsoFits) << c.what;
  }
}

// Given the whole page, the guess tells when text it never saw follows its
// all-ASCII sample: the page is then read in the engine's default.
TEST(PageEncoding, TellsWhenTextFollowsAnAsciiSample) {
  const std::string asciiSample(kEncodingSampleLimit, 'a');
  const struct {
    const char* what;
    std::string bytes;
    bool textBeyondSample;
  } cases[] = {
      {"Japanese after the sample", asciiSample + kText, true},
      {"ISO-2022-JP after the sample", asciiSample + Encoded(kText, "ISO-2022-JP"), true},
      {"ASCII after the sample", asciiSample + "more", false},
      {"Japanese within the sample", std::string(1000, 'a') + kText + asciiSample, false},
      {"a short ASCII page", Page("plain"), false},
  };
  for (const auto& c : cases) {
    const EncodingGuess guess = GuessUndeclaredEncoding(c.bytes);
    EXPECT_EQ(guess.textBeyondSample, c.textBeyondSample) << c.what;
    if (c.textBeyondSample) {
      EXPECT_EQ(guess.encoding, PageEncoding::EngineDefault) << c.what;
    }
  }
}

// A declaration is wrong when the page's text reads clearly better in
// another encoding; a right one, or too little text to tell, is left alone.
TEST(PageEncoding, FindsTheEncodingTheBytesFitBetterThanTheDeclaredOne) {
  const std::string longer = std::string(kText) + kText;
  const struct {
    const char* what;
    std::string bytes;
    PageEncoding declared;
    PageEncoding better;
  } cases[] = {
      {"EUC-JP declared Shift_JIS", Page(Encoded(longer, "EUC-JP")), PageEncoding::ShiftJis, PageEncoding::EucJp},
      {"Shift_JIS declared EUC-JP", Page(Encoded(longer, "CP932")), PageEncoding::EucJp, PageEncoding::ShiftJis},
      {"Shift_JIS declared UTF-8", Page(Encoded(longer, "CP932")), PageEncoding::Utf8, PageEncoding::ShiftJis},
      {"UTF-8 declared Shift_JIS", Page(longer), PageEncoding::ShiftJis, PageEncoding::Utf8},
      {"EUC-JP declared EUC-JP", Page(Encoded(longer, "EUC-JP")), PageEncoding::EucJp, PageEncoding::EngineDefault},
      {"Shift_JIS declared Shift_JIS", Page(Encoded(longer, "CP932")), PageEncoding::ShiftJis,
       PageEncoding::EngineDefault},
      {"half-width katakana declared Shift_JIS", Page(Encoded("ｶﾀｶﾅｶｰﾄﾞ", "CP932")), PageEncoding::ShiftJis,
       PageEncoding::EngineDefault},
      {"one word, too short to tell", Page(Encoded("間", "EUC-JP")), PageEncoding::ShiftJis,
       PageEncoding::EngineDefault},
      {"ASCII", Page("plain"), PageEncoding::ShiftJis, PageEncoding::EngineDefault},
      {"an encoding the guess does not weigh", Page(Encoded(longer, "EUC-JP")), PageEncoding::Iso2022Jp,
       PageEncoding::EngineDefault},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodingFittingBetterThan(c.bytes, c.declared), c.better) << c.what;
}

TEST(PageEncoding, LabelsAreTheEnginesNames) {
  EXPECT_EQ(EncodingLabel(PageEncoding::EngineDefault), nullptr);
  EXPECT_STREQ(EncodingLabel(PageEncoding::ShiftJis), "Shift_JIS");
  EXPECT_STREQ(EncodingLabel(PageEncoding::EucJp), "EUC-JP");
  EXPECT_STREQ(EncodingLabel(PageEncoding::Iso2022Jp), "ISO-2022-JP");
  EXPECT_STREQ(EncodingLabel(PageEncoding::Utf8), "UTF-8");
}

}  // namespace
