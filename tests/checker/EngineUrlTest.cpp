#include <gtest/gtest.h>

#include "checker/EngineUrl.h"

namespace {

const char kPage[] = "file:///home/deck/sub/page.html";

struct ResolveCase {
  const char* reference;
  const char* expected;
};

TEST(ResolveReference, ResolvesAgainstThePageAsTheEngineDoes) {
  const ResolveCase cases[] = {
      // Relative paths, dot segments, the folder root and absolute paths.
      {"next.html", "file:///home/deck/sub/next.html"},
      {"../menu2.html", "file:///home/deck/menu2.html"},
      {"./a/../b.html", "file:///home/deck/sub/b.html"},
      {"../../../../x.html", "file:///x.html"},
      {"%2e%2E/menu2.html", "file:///home/deck/menu2.html"},
      {"..", "file:///home/deck/"},
      {"/etc/menu2.html", "file:///etc/menu2.html"},
      // Backslashes separate like slashes in a file: URL.
      {"..\\menu2.html", "file:///home/deck/menu2.html"},
      // Query, fragment and the empty reference keep the page.
      {"?q=1", "file:///home/deck/sub/page.html?q=1"},
      {"#top", "file:///home/deck/sub/page.html#top"},
      {"", "file:///home/deck/sub/page.html"},
      {"x.html?a b#c d", "file:///home/deck/sub/x.html?a%20b#c%20d"},
      // Spaces, Japanese and the characters a path escapes; '%' stays as written.
      {"my page.html", "file:///home/deck/sub/my%20page.html"},
      {"次へ.html", "file:///home/deck/sub/%E6%AC%A1%E3%81%B8.html"},
      {"a{b}`c\".html", "file:///home/deck/sub/a%7Bb%7D%60c%22.html"},
      {"50%25.html", "file:///home/deck/sub/50%25.html"},
      // Surrounding spaces go, and so do newlines and tabs inside.
      {"  menu\n2.ht\tml ", "file:///home/deck/sub/menu2.html"},
      // Other hosts and schemes.
      {"//localhost/deck/menu2.html", "file:///deck/menu2.html"},
      {"//Server/share/a.html", "file://server/share/a.html"},
      {"file:///deck/x.html", "file:///deck/x.html"},
      {"file:x.html", "file:///home/deck/sub/x.html"},
      {"HTTP://example.org/menu2.html", "http://example.org/menu2.html"},
      {"JavaScript:go()", "javascript:go()"},
  };
  for (const ResolveCase& c : cases) {
    EXPECT_EQ(ResolveReference(kPage, c.reference), c.expected) << "reference: " << c.reference;
  }
}

// A page served under a scheme of the program's own: a scheme the web does
// not treat specially, whose paths take no backslash for a slash and whose
// queries are UTF-8 whatever the page's encoding.
TEST(ResolveReference, ResolvesAgainstAPageOfANonSpecialScheme) {
  const char kDeckPage[] = "velmora://deck/sub/page.html";
  const ResolveCase cases[] = {
      {"next.html", "velmora://deck/sub/next.html"},
      {"../menu2.html", "velmora://deck/menu2.html"},
      {"../../../x.html", "velmora://deck/x.html"},
      {"/menu2.html", "velmora://deck/menu2.html"},
      {"..\\menu2.html", "velmora://deck/sub/..\\menu2.html"},
      {"%83J%81%5B%83h/menu2.html", "velmora://deck/sub/%83J%81%5B%83h/menu2.html"},
      {"次へ.html?q=漢'", "velmora://deck/sub/%E6%AC%A1%E3%81%B8.html?q=%E6%BC%A2'"},
      {"#top", "velmora://deck/sub/page.html#top"},
      {"//Other/x.html", "velmora://Other/x.html"},
      {"file:///home/deck/x.html", "file:///home/deck/x.html"},
      {"HTTP://example.org/", "http://example.org/"},
  };
  for (const ResolveCase& c : cases)
    EXPECT_EQ(ResolveReference(kDeckPage, c.reference, "CP932"), c.expected) << "reference: " << c.reference;
}

TEST(ResolveReference, KeepsTheBaseFolderAsTheEngineEncodedIt) {
  EXPECT_EQ(ResolveReference("file:///home/a%20b/%E5%AD%A6/index.html", "menu2.html"),
            "file:///home/a%20b/%E5%AD%A6/menu2.html");
}

TEST(ResolveReference, EscapesTheQueryInThePageEncodingAndThePathInUtf8) {
  // What the engine reported for the same link in a Shift_JIS page.
  EXPECT_EQ(ResolveReference(kPage, "漢/x.html?q=漢字 a", "CP932"),
            "file:///home/deck/sub/%E6%BC%A2/x.html?q=%8A%BF%8E%9A%20a");
  EXPECT_EQ(ResolveReference(kPage, "x.html?q=漢", "UTF-8"), "file:///home/deck/sub/x.html?q=%E6%BC%A2");
  // A query the page's encoding cannot hold stays UTF-8.
  EXPECT_EQ(ResolveReference(kPage, "x.html?q=漢", "CP1252"), "file:///home/deck/sub/x.html?q=%E6%BC%A2");
}

TEST(SchemeOf, TellsAbsoluteReferencesFromRelativeOnes) {
  EXPECT_EQ(SchemeOf("Mailto:someone"), "mailto");
  EXPECT_EQ(SchemeOf(" javascript:void(0)"), "javascript");
  EXPECT_EQ(SchemeOf("page.html"), "");
  EXPECT_EQ(SchemeOf("a/b:c.html"), "");  // a colon after a slash is part of the path
  EXPECT_EQ(SchemeOf("1x:y"), "");
}

TEST(PercentDecode, TurnsEscapesIntoBytesAndLeavesStrayPercents) {
  EXPECT_EQ(PercentDecode("%E6%AC%A1.html"), "次.html");
  EXPECT_EQ(PercentDecode("100%"), "100%");
  EXPECT_EQ(PercentDecode("%zz%4"), "%zz%4");
}

TEST(EncodeUrlPath, EscapesEachSegmentAndKeepsTheSeparators) {
  EXPECT_EQ(EncodeUrlPath("サブ/a b.html"), "%E3%82%B5%E3%83%96/a%20b.html");
  EXPECT_EQ(EncodeUrlPath("what?#.html"), "what%3F%23.html");
}

}  // namespace
