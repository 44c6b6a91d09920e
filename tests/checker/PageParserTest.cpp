/*
 * Feeds whole HTML pages to ParsePage and checks the PageFacts it returns: references in document
 * order with element, attribute, value and line, frame names, declared or guessed encoding,
 * layout-mode meta tags, the base element, and script text with its origin. Values arrive as UTF-8
 * whatever the page's encoding.
 */
#include <gtest/gtest.h>

#include "checker/PageParser.h"

namespace {

TEST(ParsePage, FindsEveryKindOfTargetWithItsLine) {
  // Six references only: the named anchor without href and the form without action add none, and
  // the unclosed markup does not stop parsing.
  const std::string page =
      "<!DOCTYPE html>\n"
      "<html><head>\n"
      "<meta http-equiv=\"refresh\" content=\"5; url=later.html\">\n"
      "</head><body>\n"
      "<a href=\"a.html\" target=\"_blank\">a</a>\n"
      "<map><area href=\"b.html\"></map>\n"
      "<iframe src=\"c.html\" name=\"pane\"></iframe>\n"
      "<form action=\"d.html\"></form><form></form>\n"
      "<a name=\"no-href\">x</a>\n"
      "<p>unclosed <b>markup\n"
      "<a\n href=\"e.html\">e</a>\n"
      "</body></html>\n";
  const PageFacts facts = ParsePage(page);
  ASSERT_EQ(facts.references.size(), 6u);
  const struct {
    const char* element;
    const char* attribute;
    const char* value;
    int line;
  } expected[] = {
      {"meta", "content", "later.html", 3}, {"a", "href", "a.html", 5},
      {"area", "href", "b.html", 6},        {"iframe", "src", "c.html", 7},
      {"form", "action", "d.html", 8},
      // A tag over several lines counts from where it ends.
      {"a", "href", "e.html", 12},
  };
  for (size_t i = 0; i < facts.references.size(); ++i) {
    EXPECT_EQ(facts.references[i].element, expected[i].element) << i;
    EXPECT_EQ(facts.references[i].attribute, expected[i].attribute) << i;
    EXPECT_EQ(facts.references[i].value, expected[i].value) << i;
    EXPECT_EQ(facts.references[i].line, expected[i].line) << i;
  }
  // Only the first reference, the anchor with target=_blank, is checked for its window; the
  // iframe's name attribute becomes a frame name.
  EXPECT_EQ(facts.references[1].window, "_blank");
  EXPECT_EQ(facts.frameNames, std::vector<std::string>{"pane"});
}

TEST(ParsePage, ReadsLegacyEncodingsFromTheirDeclaration) {
  // "次へ.html" in Shift_JIS and in EUC-JP.
  const std::string shiftJis =
      "<html><head><meta charset=\"Shift_JIS\"></head>"
      "<body><a href=\"\x8e\x9f\x82\xd6.html\">x</a></body></html>";
  const std::string eucJp =
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=EUC-JP\">"
      "</head><body><a href=\"\xbc\xa1\xa4\xd8.html\">x</a></body></html>";
  // Each page is decoded by the charset it declares, in meta charset or in a Content-Type content
  // value, so both reach the same UTF-8 value.
  for (const std::string& page : {shiftJis, eucJp}) {
    const PageFacts facts = ParsePage(page);
    ASSERT_EQ(facts.references.size(), 1u);
    EXPECT_EQ(facts.references[0].value, "次へ.html");
  }
  // declaredCharset keeps the label as the page wrote it; the converted name is in encoding, as
  // the next test shows.
  EXPECT_EQ(ParsePage(shiftJis).declaredCharset, "Shift_JIS");
  EXPECT_EQ(ParsePage(eucJp).declaredCharset, "EUC-JP");
}

TEST(ParsePage, ReadsShiftJisAsTheEngineDoesWithBackslashesNotYenSigns) {
  const std::string page =
      "<html><head><meta charset=\"Shift_JIS\"></head>"
      "<body><a href=\"..\\\x8e\x9f.html\">x</a></body></html>";
  const PageFacts facts = ParsePage(page);
  ASSERT_EQ(facts.references.size(), 1u);
  // The backslash byte survives decoding unchanged, and the encoding reported is the name the
  // engine uses for Shift_JIS.
  EXPECT_EQ(facts.references[0].value, "..\\次.html");
  EXPECT_EQ(facts.encoding, "CP932");
}

// An undeclared page is read in the program's guess, and a byte that guess
// (or a page's declaration) cannot place is replaced, not the end of the page: 第 (0x91 0xE6) and 章
// (0x8F 0xCD) hold bytes Windows-1252 lacks, 0xFD is no Shift_JIS byte at all.
TEST(ParsePage, ReadsAnUndeclaredPageInTheProgramsGuessToItsEnd) {
  const struct {
    std::string page;
    const char* label;
    bool asciiOnly;  // nothing to guess from: the engine's default
    const char* firstLink;
  } cases[] = {
      {"<p>\x91\xE6" "1\x8F\xCD\xFD</p><a href=\"\x91\xE6" "1\x8F\xCD/menu2.html\">x</a><a href=exit.html>y</a>",
       "Shift_JIS", false, "第1章/menu2.html"},
      {"<p>\x93\xE6\x97\xA5\xE6\x9C\xAC</p><a href=\"\xE6\x97\xA5.html\">x</a><a href=exit.html>y</a>",
       "UTF-8", false, "日.html"},
      {"<p>plain</p><a href=a.html>x</a><a href=exit.html>y</a>", "windows-1252", true, "a.html"},
      // A declared page with a byte its encoding lacks is read to its end too.
      {"<meta charset=utf-8><p>\x93</p><a href=\"\xE6\x97\xA5.html\">x</a><a href=exit.html>y</a>",
       "utf-8", false, "日.html"},
  };
  for (const auto& c : cases) {
    const PageFacts facts = ParsePage(c.page);
    // encodingGuessed must hold exactly when no charset was declared, so only the fourth case,
    // with meta charset=utf-8, is expected not to be guessed.
    EXPECT_EQ(facts.encodingGuessed, facts.declaredCharset.empty()) << c.label;
    EXPECT_EQ(facts.asciiOnly, c.asciiOnly) << c.label;
    EXPECT_EQ(facts.encodingLabel, c.label);
    // Two references in every case show that the bad bytes earlier in the page did not stop
    // reading, since exit.html comes after them.
    ASSERT_EQ(facts.references.size(), 2u) << c.label;
    EXPECT_EQ(facts.references[0].value, c.firstLink);
    EXPECT_EQ(facts.references[1].value, "exit.html");
  }
}

TEST(ParsePage, TellsDeclaredEncodingsAndLayoutModes) {
  const struct {
    const char* page;
    bool declared;  // a charset or a byte-order mark
    bool xua;
    bool xuaTooLate;
  } cases[] = {
      {"<head><meta charset=utf-8><meta http-equiv=X-UA-Compatible content=IE=edge>", true, true,
       false},
      {"<head><title>t</title><META HTTP-EQUIV=\"x-ua-compatible\" CONTENT=\"IE=edge\">", false,
       true, false},
      // The Windows control ignores the mode once another element came first.
      {"<head><link rel=stylesheet href=s.css><meta http-equiv=X-UA-Compatible content=IE=edge>",
       false, true, true},
      {"\xEF\xBB\xBF<head><title>t</title></head>", true, false, false},
      {"<head><meta http-equiv=Content-Type content=\"text/html\"></head>", false, false, false},
  };
  for (const auto& c : cases) {
    const PageFacts facts = ParsePage(c.page);
    // A byte-order mark counts as a declaration even without any charset, as in the fourth case.
    EXPECT_EQ(!facts.declaredCharset.empty() || facts.byteOrderMark, c.declared) << c.page;
    EXPECT_EQ(facts.xuaCompatible, c.xua) << c.page;
    // Only a link element before the X-UA-Compatible meta makes it too late; a title before it, as
    // in the second case, does not.
    EXPECT_EQ(facts.xuaCompatibleTooLate, c.xuaTooLate) << c.page;
  }
}

TEST(ParsePage, CollectsScriptsHandlersAndTheBase) {
  const std::string page =
      "<html><head><base href=\"sub/\" target=\"pane\">\n"
      "<script src=\"lib.js\" charset=\"EUC-JP\"></script>\n"
      "<script type=\"text/template\">location = 'no.html'</script>\n"
      "<script>\nlocation.href = 'yes.html';\n</script>\n"
      "</head><body><button onclick=\"location.href='go.html'\">go</button></body></html>\n";
  const PageFacts facts = ParsePage(page);
  // The base element's href and target are kept as written.
  EXPECT_EQ(facts.baseHref, "sub/");
  EXPECT_EQ(facts.baseTarget, "pane");
  // The text/template script is not collected, and the src script goes to linkedScripts rather
  // than scripts, so scripts holds the inline script and the onclick handler.
  ASSERT_EQ(facts.linkedScripts.size(), 1u);
  EXPECT_EQ(facts.linkedScripts[0].src, "lib.js");
  EXPECT_EQ(facts.linkedScripts[0].charset, "EUC-JP");
  ASSERT_EQ(facts.scripts.size(), 2u);
  EXPECT_EQ(facts.scripts[0].origin, "script");
  EXPECT_EQ(facts.scripts[0].line, 4);
  EXPECT_EQ(facts.scripts[0].text, "\nlocation.href = 'yes.html';\n");
  EXPECT_EQ(facts.scripts[1].origin, "onclick");
  EXPECT_EQ(facts.scripts[1].line, 7);
}

}  // namespace
