// The deck's two address forms (browser/DeckAddress.h), and which pages keep
// their own charset declaration (the deck handler adds none to theirs).
#include <gtest/gtest.h>

#include "browser/DeckAddress.h"
#include "browser/PageEncoding.h"
#include "framework/gtk/deck/PageCharset.h"

namespace {

// The folder's name is percent-escaped bytes that are not UTF-8, kept as they are; the trailing
// slash makes a sibling whose name only starts with the same bytes fall outside it.
constexpr char kFolder[] = "file:///home/learner/%93%FA%96%7B/";

TEST(DeckAddress, PagesOfTheFolderTurnIntoEachOtherAndNothingElseDoes) {
  struct Case {
    const char* file;
    const char* deck;
  } const cases[] = {
      {"file:///home/learner/%93%FA%96%7B/menu2.html", "velmora://deck/menu2.html"},
      {"file:///home/learner/%93%FA%96%7B/sub/menu2.html?x#y", "velmora://deck/sub/menu2.html?x#y"},
      {"file:///home/learner/%93%FA%96%7B/%83J%81%5B%83h/menu2.html", "velmora://deck/%83J%81%5B%83h/menu2.html"},
  };
  // Each pair must map exactly both ways, subfolder, escapes, query and fragment included, so
  // neither direction may re-encode or drop anything.
  for (const Case& c : cases) {
    EXPECT_EQ(DeckUriFromFileUri(c.file, kFolder), c.deck);
    EXPECT_EQ(FileUriFromDeckUri(c.deck, kFolder), c.file);
  }
  // A different folder, a longer name sharing the folder's prefix, an http address and a
  // deck-scheme URI with a host other than deck must all give an empty string in both directions.
  for (const char* other : {"file:///home/learner/other/menu2.html", "file:///home/learner/%93%FA%96%7Bx/a.html",
                            "http://127.0.0.1/menu2.html", "velmora://refused/etc/passwd"}) {
    EXPECT_EQ(DeckUriFromFileUri(other, kFolder), "") << other;
    EXPECT_EQ(FileUriFromDeckUri(other, kFolder), "") << other;
  }
}

TEST(DeckPageCharset, OnlyAMetaInTheHeadDeclares) {
  struct Case {
    const char* page;
    bool declares;
  } const cases[] = {
      {"<html><head><meta charset=\"Shift_JIS\"><title>t</title>", true},
      {"<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=EUC-JP\">", true},
      {"<html><head><title>t</title></head><body><p>charset</p>", false},
      {"<html><head><!-- <meta charset=\"utf-8\"> --><title>t</title></head><body>", false},
      {"<html><head><meta name=\"viewport\" content=\"width=device-width\"></head><body>", false},
      {"<html><body><meta charset=\"utf-8\">", false},
      {"<html><head><meta charset=\"utf-8\"", false},
  };
  // A meta inside a comment, in the body, cut off before its closing bracket, or without charset
  // must not count as a declaration.
  for (const Case& c : cases) EXPECT_EQ(DeclaresCharset(c.page), c.declares) << c.page;
}

}  // namespace
