#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>

#include "browser/ContentFolder.h"

namespace {

TEST(PageUrl, IsTheFolderAsGivenThenOneBackslashThenThePage) {
  EXPECT_EQ(BuildPageUrl(CString(L"C:\\Cards"), L"index.html"), CString(L"file://C:\\Cards\\index.html"));
  // At a drive's root the folder already ends in a backslash; nothing is normalised.
  EXPECT_EQ(BuildPageUrl(CString(L"C:\\"), L"menu2.html"), CString(L"file://C:\\\\menu2.html"));
  EXPECT_EQ(BuildPageUrl(CString(L"/home/学習/a b"), L"index.html"),
            CString(L"file:///home/学習/a b\\index.html"));
}

// A working directory deeper than the usual path limit (PATH_MAX here, 260
// characters on Windows) is read whole, so a page URL never names a folder
// that is only the start of the real one.
TEST(PageUrl, TheContentFolderIsTheWholeWorkingDirectory) {
  char start[PATH_MAX];
  ASSERT_NE(getcwd(start, sizeof(start)), nullptr);
  char base[] = "/tmp/velmora-deep-XXXXXX";
  ASSERT_NE(mkdtemp(base), nullptr);
  ASSERT_EQ(chdir(base), 0);
  const std::string level(200, 'd');
  const int kLevels = PATH_MAX / 200 + 2;
  int made = 0;
  while (made < kLevels && mkdir(level.c_str(), 0700) == 0 && chdir(level.c_str()) == 0) ++made;

  const std::wstring folder = GetContentFolder().str();

  // Back out and clean up before judging, so a failure leaves nothing behind.
  for (int i = 0; i < made; ++i) {
    EXPECT_EQ(chdir(".."), 0);
    rmdir(level.c_str());
  }
  EXPECT_EQ(chdir(start), 0);
  rmdir(base);

  ASSERT_EQ(made, kLevels);
  const size_t expected = std::strlen(base) + static_cast<size_t>(kLevels) * (level.size() + 1);
  EXPECT_GT(expected, static_cast<size_t>(PATH_MAX));
  EXPECT_EQ(folder.size(), expected);
  EXPECT_EQ(folder.compare(0, std::strlen(base), std::wstring(base, base + std::strlen(base))), 0);
  EXPECT_EQ(folder.substr(folder.size() - level.size()), std::wstring(level.begin(), level.end()));
}

}  // namespace
