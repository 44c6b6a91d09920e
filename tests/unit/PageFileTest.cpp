// How a deck file's bytes reach the engine (framework/gtk/deck/PageFile.h):
// whole from memory when small, streamed from the file when large, and
// byte for byte the file's either way.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <glib/gstdio.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "framework/gtk/deck/PageFile.h"

namespace {

constexpr size_t kKiB = 1024;

class PageFileContents : public ::testing::Test {
 protected:
  void SetUp() override {
    gchar* folder = g_dir_make_tmp("velmora-pagefile-XXXXXX", nullptr);
    ASSERT_NE(folder, nullptr);
    m_deck.path = folder;
    g_free(folder);
    m_deck.fd = open(m_deck.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }

  void TearDown() override {
    for (const std::string& name : m_written) g_remove((m_deck.path + "/" + name).c_str());
    close(m_deck.fd);
    g_rmdir(m_deck.path.c_str());
  }

  std::string Write(const std::string& name, size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i * 7 % 26);
    EXPECT_TRUE(g_file_set_contents((m_deck.path + "/" + name).c_str(), bytes.data(),
                                    static_cast<gssize>(bytes.size()), nullptr));
    m_written.push_back(name);
    return bytes;
  }

  // Everything the stream gives, as the engine reads it.
  static std::string ReadAll(GInputStream* stream) {
    std::string all;
    char buffer[16 * kKiB];
    for (;;) {
      const gssize got = g_input_stream_read(stream, buffer, sizeof buffer, nullptr, nullptr);
      if (got <= 0) break;
      all.append(buffer, static_cast<size_t>(got));
    }
    g_object_unref(stream);
    return all;
  }

  fxgtk::DeckFolder m_deck;
  std::vector<std::string> m_written;
};

TEST_F(PageFileContents, EverySizeComesWholeWithItsLength) {
  // Either side of the size up to which a file is read into memory.
  for (const size_t size : {size_t{0}, size_t{5}, 128 * kKiB, 128 * kKiB + 1, 1024 * kKiB}) {
    const std::string name = "file-" + std::to_string(size);
    const std::string bytes = Write(name, size);
    fxgtk::PageFile file(m_deck, name);
    ASSERT_EQ(file.problem(), fxgtk::PageProblem::None) << name;
    const fxgtk::PageFile::Contents contents = file.TakeContents();
    ASSERT_NE(contents.stream, nullptr) << name;
    EXPECT_EQ(contents.length, static_cast<gint64>(size)) << name;
    EXPECT_EQ(ReadAll(contents.stream), bytes) << name;
    EXPECT_EQ(file.fd(), -1) << name;  // the descriptor went with the contents
  }
}

TEST_F(PageFileContents, AFileThatShrankAfterItWasOpenedGivesWhatIsLeftAndSaysSo) {
  const std::string bytes = Write("page.html", 10 * kKiB);
  fxgtk::PageFile file(m_deck, "page.html");
  ASSERT_EQ(file.problem(), fxgtk::PageProblem::None);
  ASSERT_EQ(truncate((m_deck.path + "/page.html").c_str(), 4 * kKiB), 0);
  const fxgtk::PageFile::Contents contents = file.TakeContents();
  EXPECT_EQ(contents.length, static_cast<gint64>(4 * kKiB));
  EXPECT_EQ(ReadAll(contents.stream), bytes.substr(0, 4 * kKiB));
}

}  // namespace
