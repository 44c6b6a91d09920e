#include "checker/FolderListing.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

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
  std::string extension = relativePath.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension == "html" || extension == "htm";
}
