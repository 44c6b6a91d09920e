#include "checker/FileBytes.h"

#include <fstream>
#include <iterator>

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
