#include "framework/gtk/deck/PageFile.h"

#include <fcntl.h>
#include <gio/gunixinputstream.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

namespace fxgtk {

namespace {

constexpr int kOpenFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
// Files up to this size are read whole and served from memory.
constexpr off_t kReadWholeLimit = 128 * 1024;

PageProblem ProblemFromErrno(int error) {
  return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG || error == ELOOP ? PageProblem::Missing
                                                                                      : PageProblem::Unreadable;
}

// The path with every link and ".." resolved; empty with errno set if there
// is no such file.
std::string Resolved(const std::string& path) {
  const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), std::free);
  return real ? std::string(real.get()) : std::string();
}

// Opens below the deck's own descriptor a path that holds no link (it was
// resolved just before): a link put in its way meanwhile, or a way out of
// the folder, fails instead of being followed.
int OpenBeneath(int folderFd, const std::string& relative, const std::string& whole) {
  if (folderFd >= 0) {
    open_how how{};
    how.flags = kOpenFlags;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    const long fd = syscall(SYS_openat2, folderFd, relative.c_str(), &how, sizeof how);
    if (fd >= 0 || errno != ENOSYS) return static_cast<int>(fd);
  }
  // Kernels before 5.6: the last component at least is no link.
  return open(whole.c_str(), kOpenFlags | O_NOFOLLOW);
}

}  // namespace

PageFile::PageFile(const DeckFolder& deck, const std::string& relativePath) {
  if (deck.path.empty() || relativePath.find('\0') != std::string::npos) return;
  const std::string resolved = Resolved(deck.path + "/" + relativePath);
  if (resolved.empty()) {
    m_problem = ProblemFromErrno(errno);
    return;
  }
  const std::string inside = deck.path == "/" ? "/" : deck.path + "/";
  if (resolved != deck.path && resolved.compare(0, inside.size(), inside) != 0) {
    m_problem = PageProblem::Outside;
    return;
  }
  // A device is never opened (opening some does something).
  struct stat named {};
  if (stat(resolved.c_str(), &named) != 0) {
    m_problem = ProblemFromErrno(errno);
    return;
  }
  if (!S_ISREG(named.st_mode)) {
    m_isFolder = S_ISDIR(named.st_mode);
    m_problem = PageProblem::NotAFile;
    return;
  }
  const std::string relative = resolved.substr(inside.size());
  const int fd = OpenBeneath(deck.fd, relative, resolved);
  if (fd < 0) {
    m_problem = errno == EXDEV ? PageProblem::Outside : ProblemFromErrno(errno);
    return;
  }
  // Looked at again once open: a FIFO swapped in after the first look must
  // not be read from.
  struct stat opened {};
  if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    close(fd);
    m_problem = PageProblem::NotAFile;
    return;
  }
  m_fd = fd;
  m_size = opened.st_size;
  m_problem = PageProblem::None;
}

PageFile::~PageFile() {
  if (m_fd >= 0) close(m_fd);
}

PageFile::Contents PageFile::TakeContents() {
  if (m_fd < 0) return {};
  if (m_size > kReadWholeLimit) return {g_unix_input_stream_new(Release(), TRUE), static_cast<gint64>(m_size)};
  // As many bytes as the file has now, up to its size when it was opened.
  const size_t size = static_cast<size_t>(m_size);
  auto* bytes = static_cast<char*>(g_malloc(size));
  size_t have = 0;
  while (have < size) {
    const ssize_t got = pread(m_fd, bytes + have, size - have, static_cast<off_t>(have));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    have += static_cast<size_t>(got);
  }
  close(Release());
  GInputStream* stream = g_memory_input_stream_new_from_data(bytes, static_cast<gssize>(have), g_free);
  return {stream, static_cast<gint64>(have)};
}

int PageFile::Release() {
  const int fd = m_fd;
  m_fd = -1;
  return fd;
}

}  // namespace fxgtk
