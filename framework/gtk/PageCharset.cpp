#include "framework/gtk/PageCharset.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "browser/PageEncoding.h"
#include "framework/gtk/FileUri.h"

namespace fxgtk {

namespace {

// Read in steps, so that a page with text beyond ASCII near its start costs
// one small read however large the file.
constexpr size_t kReadStep = 64 * 1024;

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : m_fd(fd) {}
  ~FileDescriptor() {
    if (m_fd >= 0) close(m_fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return m_fd; }

 private:
  int m_fd;
};

// The page's first bytes, as many as the guess looks at. The read runs on the
// UI thread inside the navigation hook, so it must never wait: the file is
// opened without blocking and only a regular file is read (a FIFO or a device
// named like a page would otherwise hang the window).
std::string ReadSample(const char* uri) {
  const std::string path = FileSystemPathOf(uri);
  if (path.empty()) return std::string();
  const FileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (file.get() < 0 || fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::string();
  std::string sample;
  while (!IsEncodingSampleComplete(sample)) {
    const size_t had = sample.size();
    sample.resize(had + kReadStep);
    const ssize_t got = read(file.get(), &sample[had], kReadStep);
    if (got < 0 && errno == EINTR) {
      sample.resize(had);
      continue;
    }
    sample.resize(had + static_cast<size_t>(got > 0 ? got : 0));
    if (got <= 0) break;
  }
  return sample;
}

}  // namespace

std::string UndeclaredCharsetFor(const char* uri) {
  const char* label = EncodingLabel(GuessUndeclaredEncoding(ReadSample(uri)).encoding);
  return label ? label : std::string();
}

}  // namespace fxgtk
