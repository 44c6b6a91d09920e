// The file URIs the engine is given for a page URL the program built, and
// the paths read back from the URIs the engine reports.
#include <glib.h>
#include <gtest/gtest.h>

#include <string>

#include "browser/FileUri.h"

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
  for (const UriCase& c : cases) EXPECT_EQ(ToEngineUri(c.url), c.expected) << c.expected;
}

// The engine's platform library decides what a file URI means; the program's
// own encoding and decoding must agree with it byte for byte.
std::string GlibUriOf(const std::string& path) {
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  std::string out = uri ? uri : "";
  g_free(uri);
  return out;
}

std::string GlibPathOf(const std::string& uri) {
  gchar* path = g_filename_from_uri(uri.c_str(), nullptr, nullptr);
  std::string out = path ? path : "";
  g_free(path);
  return out;
}

TEST(EngineUri, EveryByteOfAFolderNameIsEncodedAsThePlatformLibraryDoes) {
  for (int byte = 1; byte < 256; ++byte) {
    if (byte == '\\') continue;  // the program's own separator
    const std::string folder = std::string("/d") + static_cast<char>(byte) + "e";
    std::wstring wideFolder = L"/d";
    // Bytes that are not UTF-8 reach the URI builder as their escaped forms.
    wideFolder += byte < 0x80 ? static_cast<wchar_t>(byte) : static_cast<wchar_t>(0xDC00 + byte);
    wideFolder += L"e";
    EXPECT_EQ(ToEngineUri(L"file://" + wideFolder + L"\\index.html"), GlibUriOf(folder + "/index.html"))
        << "byte " << byte;
  }
}

TEST(EngineUri, PathsReadBackAsThePlatformLibraryReadsThem) {
  const char* uris[] = {
      "file:///home/deck/menu2.html",
      "file:///home/a%20b/index.html",
      "file:///tmp/%93%FA%96%7B/menu2.html",
      "file:///tmp/%e6%97%a5/menu2.html",
      "FILE:///home/deck/index.html",
      "file://localhost/home/deck/index.html",
      "file://example.org/home/deck/index.html",
      "file:/home/deck/index.html",
      // Cut or bad escapes, an escaped NUL or slash, bad hosts.
      "file:///home/deck/a%2",
      "file:///home/deck/a%zz.html",
      "file:///home/deck/a%00.html",
      "file:///home/deck%2Fmenu2.html",
      "file://-bad/home/deck/index.html",
      "file://bad-/home/deck/index.html",
      "file://1.2.3.4/home/deck/index.html",
      "file://lo%63alhost/home/deck/index.html",
      "file://localhost",
      "file:relative.html",
      "http://127.0.0.1/index.html",
      "",
  };
  for (const char* uri : uris) EXPECT_EQ(FileSystemPathOf(uri), GlibPathOf(uri)) << uri;
}

TEST(EngineUri, AQueryOrFragmentNamesTheFileItself) {
  EXPECT_EQ(FileSystemPathOf("file:///home/deck/menu2.html?framed"), "/home/deck/menu2.html");
  EXPECT_EQ(FileSystemPathOf("file:///home/deck/menu2.html#top"), "/home/deck/menu2.html");
  EXPECT_EQ(FileSystemPathOf(nullptr), "");
}

}  // namespace
