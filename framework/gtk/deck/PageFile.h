// The one way a file of the deck is opened for the engine. A page names a
// path inside the deck; the path is resolved as the file system resolves it
// (symbolic links, "..", /proc/self/cwd and the like) and must end inside
// the deck folder. Only a regular file is opened, and never in a way that
// could wait or act on a device: the opening runs on the window's thread.
#pragma once

#include <sys/types.h>

#include <string>

#include "framework/gtk/deck/DeckFolder.h"

namespace fxgtk {

enum class PageProblem {
  None,
  Missing,     // nothing by that name (or a folder on the way is missing)
  NotAFile,    // a folder, a FIFO, a device, a socket
  Outside,     // resolves to somewhere outside the deck folder
  Unreadable,  // there, but the system refuses to open it
};

class PageFile {
 public:
  // relativePath: the file-system bytes of the path below the deck folder.
  PageFile(const DeckFolder& deck, const std::string& relativePath);
  ~PageFile();
  PageFile(const PageFile&) = delete;
  PageFile& operator=(const PageFile&) = delete;

  PageProblem problem() const { return m_problem; }
  bool IsFolder() const { return m_isFolder; }
  // The open file (PageProblem::None only): read with pread, so that the
  // file's offset stays at its start for whoever takes the descriptor.
  int fd() const { return m_fd; }
  off_t size() const { return m_size; }
  // Hands the descriptor over; the caller closes it.
  int Release();

 private:
  PageProblem m_problem = PageProblem::Missing;
  bool m_isFolder = false;
  int m_fd = -1;
  off_t m_size = 0;
};

}  // namespace fxgtk
