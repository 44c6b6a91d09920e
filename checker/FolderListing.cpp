#include "checker/FolderListing.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "checker/AsciiText.h"

namespace fs = std::filesystem;

std::optional<FolderListing> ListFolder(const std::string& folder) {
  std::error_code error;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
  if (error) return std::nullopt;
  FolderListing listing;
  for (const fs::recursive_directory_iterator end; it != end; it.increment(error)) {
    if (error) break;
    const std::string relative = it->path().lexically_relative(folder).generic_string();
    listing.entries.insert(relative);
    if (it->is_regular_file(error)) listing.files.push_back(relative);
  }
  std::sort(listing.files.begin(), listing.files.end());
  return listing;
}

bool IsPageFile(const std::string& relativePath) {
  const size_t dot = relativePath.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string extension = AsciiLowered(relativePath.substr(dot + 1));
  return extension == "html" || extension == "htm";
}

bool ReadFileBytes(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  in.seekg(0);
  if (size > 0) {
    bytes.resize(static_cast<size_t>(size));
    in.read(&bytes[0], size);
    // A file that shrank meanwhile keeps what was read.
    bytes.resize(static_cast<size_t>(in.gcount()));
  } else {
    // Files that tell no size (pipes, /proc) are read to their end.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return !in.bad();
}
