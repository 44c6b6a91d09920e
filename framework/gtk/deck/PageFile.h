// The one way a file of the deck is opened for the engine. A page names a
// path inside the deck; the path is resolved as the file system resolves it
// (symbolic links, "..", /proc/self/cwd and the like) and must end inside
// the deck folder. Only a regular file is opened, and never in a way that
// could wait or act on a device: the opening runs on the window's thread.
#pragma once

#include <gio/gio.h>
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
  // The file's bytes for the engine, and how many there are; the stream is
  // the caller's, and the descriptor goes with it. A small file (a page, its
  // style sheet and scripts) is read whole, here: the engine then has it at
  // once, where a stream from the descriptor is read on another thread and
  // its first bytes reach the engine a millisecond or two later. A larger one
  // (a picture, a long page) is streamed, so that it is never held whole.
  struct Contents {
    GInputStream* stream = nullptr;
    gint64 length = 0;
  };
  Contents TakeContents();

 private:
  // Hands the descriptor over; the caller closes it.
  int Release();

  PageProblem m_problem = PageProblem::Missing;
  bool m_isFolder = false;
  int m_fd = -1;
  off_t m_size = 0;
};

}  // namespace fxgtk
