// The GTK back end's file URIs: what the engine is given for a page URL the
// program built.
#include <gtest/gtest.h>

#include "framework/gtk/FileUri.h"

namespace {

struct UriCase {
  const wchar_t* url;
  const char* expected;
};

TEST(EngineUri, EncodesWhatWouldChangeTheMeaningOfTheFolder) {
  const UriCase cases[] = {
      {L"file:///home/learner/deck\\index.html", "file:///home/learner/deck/index.html"},
      {L"file:///home/a b\\index.html", "file:///home/a%20b/index.html"},
      {L"file:///home/日本\\index.html", "file:///home/%E6%97%A5%E6%9C%AC/index.html"},
      {L"file:///home/a#b\\index.html", "file:///home/a%23b/index.html"},
      {L"file:///home/what?now\\menu2.html", "file:///home/what%3Fnow/menu2.html"},
      {L"file:///home/50%25\\index.html", "file:///home/50%2525/index.html"},
      // A backslash inside the folder's name stays part of the name.
      {L"file:///home/back\\slash\\index.html", "file:///home/back%5Cslash/index.html"},
      // A folder named in Shift_JIS bytes: the bytes themselves, encoded.
      {L"file:///tmp/\xDC93\xDCFA\xDC96\x7B\\index.html", "file:///tmp/%93%FA%96%7B/index.html"},
      // The file-system root.
      {L"file:///\\index.html", "file:///index.html"},
      // Anything else is left alone.
      {L"file:///home/deck/menu2.html", "file:///home/deck/menu2.html"},
      {L"http://127.0.0.1/x\\y", "http://127.0.0.1/x\\y"},
      {L"about:blank", "about:blank"},
  };
  for (const UriCase& c : cases) EXPECT_EQ(fxgtk::ToEngineUri(c.url), c.expected) << c.expected;
}

}  // namespace
