// The files of a content folder, its subfolders included, and their bytes.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

struct FolderListing {
  std::vector<std::string> files;  // regular files, relative, '/'-separated, sorted
  std::set<std::string> entries;   // files and folders alike, for existence checks
};

// Nothing when the folder itself cannot be read, with error the errno that
// tells why. Subfolders that cannot be read are skipped, and links into
// folders are not followed, so a link loop cannot make the walk endless.
std::optional<FolderListing> ListFolder(const std::string& folder, int& error);

// Whether the file is a page the engine shows as HTML (.html or .htm).
bool IsPageFile(const std::string& relativePath);

// A whole regular file's bytes: 0, or the errno that tells why it cannot be
// read. Anything but a regular file is never opened for reading (a FIFO
// would wait for a writer for good).
int ReadFileBytes(const std::string& path, std::string& bytes);
