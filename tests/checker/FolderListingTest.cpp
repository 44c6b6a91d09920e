// Reading a deck's files: a whole regular file, the reason when it cannot be
// read, and never a wait on something that is not a file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "checker/FolderListing.h"

namespace {

class FolderListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/folder-listing-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    m_folder = name;
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }

  std::string m_folder;
};

TEST_F(FolderListingTest, ReadsRegularFilesAndTellsWhyOthersCannotBeRead) {
  const std::string page = m_folder + "/page.html";
  std::ofstream(page, std::ios::binary) << std::string(600 * 1024, 'x') << "end";
  ASSERT_EQ(mkfifo((m_folder + "/pipe.js").c_str(), 0600), 0);
  ASSERT_EQ(mkdir((m_folder + "/folder.html").c_str(), 0700), 0);

  std::string bytes;
  EXPECT_EQ(ReadFileBytes(page, bytes), 0);
  EXPECT_EQ(bytes.size(), 600 * 1024 + 3u);
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "end");
  // A file that tells no size is read to its end all the same.
  EXPECT_EQ(ReadFileBytes("/proc/self/status", bytes), 0);
  EXPECT_NE(bytes.find("Name:"), std::string::npos);

  const struct {
    std::string path;
    int error;
  } cases[] = {
      {m_folder + "/missing.html", ENOENT},
      {page + "/below.html", ENOTDIR},
      {m_folder + "/folder.html", EISDIR},
      // A FIFO nobody writes to: opened for reading, it would wait for good.
      {m_folder + "/pipe.js", EINVAL},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadFileBytes(c.path, bytes), c.error) << c.path;
    EXPECT_TRUE(bytes.empty()) << c.path;
  }
}

TEST_F(FolderListingTest, ListsFilesBelowTheFolderAndTellsWhyAFolderCannotBeListed) {
  ASSERT_EQ(mkdir((m_folder + "/sub").c_str(), 0700), 0);
  std::ofstream(m_folder + "/sub/menu2.html") << "x";
  std::ofstream(m_folder + "/index.html") << "x";
  int error = -1;
  const auto listing = ListFolder(m_folder, error);
  ASSERT_TRUE(listing.has_value());
  EXPECT_EQ(error, 0);
  EXPECT_EQ(listing->files, (std::vector<std::string>{"index.html", "sub/menu2.html"}));
  EXPECT_EQ(listing->entries.count("sub"), 1u);
  EXPECT_FALSE(ListFolder(m_folder + "/missing", error).has_value());
  EXPECT_EQ(error, ENOENT);
}

}  // namespace
