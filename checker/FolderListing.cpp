/*
 * Walks a content folder into a FolderListing and reads whole files for the checker. ListFolder
 * records every entry it reaches in entries and the regular files among them in files, each
 * relative to the folder and '/'-separated. IsPageFile picks the pages out of those files by
 * extension, and ReadFileBytes loads one file, reporting failure as an errno rather than throwing.
 */
#include "checker/FolderListing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "checker/AsciiText.h"

namespace fs = std::filesystem;

namespace {

// Files are read in steps of this many bytes, whatever size they tell
// (/proc files tell none).
constexpr size_t kReadStep = 256 * 1024;

}  // namespace

std::optional<FolderListing> ListFolder(const std::string& folder, int& folderError) {
  std::error_code error;
  // The error_code overload turns a missing or unreadable folder into a returned errno instead of
  // an exception, and skip_permission_denied passes over unreadable subfolders instead of ending
  // the walk.
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
  folderError = error.value();
  if (error) return std::nullopt;
  FolderListing listing;
  // An error while advancing stops the walk, but what was listed so far is still returned.
  for (const fs::recursive_directory_iterator end; it != end; it.increment(error)) {
    if (error) break;
    const std::string relative = it->path().lexically_relative(folder).generic_string();
    listing.entries.insert(relative);
    if (it->is_regular_file(error)) listing.files.push_back(relative);
  }
  // Sorting gives pages and findings the same order whatever order the directory yields.
  std::sort(listing.files.begin(), listing.files.end());
  return listing;
}

bool IsPageFile(const std::string& relativePath) {
  const size_t dot = relativePath.rfind('.');
  if (dot == std::string::npos) return false;
  // "Page.HTM" counts as a page; a name with no dot, or one ending in a dot, does not.
  const std::string extension = AsciiLowered(relativePath.substr(dot + 1));
  return extension == "html" || extension == "htm";
}

int ReadFileBytes(const std::string& path, std::string& bytes) {
  bytes.clear();
  struct stat named {};
  if (stat(path.c_str(), &named) != 0) return errno;
  // stat runs before open so that a FIFO or device is refused here, before opening could block on
  // it.
  if (S_ISDIR(named.st_mode)) return EISDIR;
  if (!S_ISREG(named.st_mode)) return EINVAL;
  // O_NONBLOCK keeps open from waiting if the name was swapped for a FIFO after stat; fstat then
  // checks the file that was actually opened.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = 0;
  struct stat opened {};
  if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) error = EINVAL;
  std::vector<char> buffer(kReadStep);
  while (error == 0) {
    // Reading goes on until read returns 0, so a file whose size is wrong is still read whole;
    // EINTR just retries.
    const ssize_t got = read(fd, buffer.data(), buffer.size());
    if (got > 0) bytes.append(buffer.data(), static_cast<size_t>(got));
    else if (got == 0) break;
    else if (errno != EINTR) error = errno;
  }
  close(fd);
  return error;
}
