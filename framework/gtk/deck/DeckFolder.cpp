/*
 * Records the program's starting folder once: its path, a file URI ending in a slash, and a
 * descriptor opened on it, all read on the first call to TheDeckFolder and kept for the program's
 * life.
 */
#include "framework/gtk/deck/DeckFolder.h"

#include <fcntl.h>
#include <glib.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <memory>
#include <vector>

#include "framework/core/Probe.h"

namespace fxgtk {

namespace {

std::string WorkingDirectory() {
  std::vector<char> path(PATH_MAX);
  // The buffer doubles from PATH_MAX while getcwd reports ERANGE; any other failure yields an
  // empty path, and ReadDeckFolder then returns before making the URI or opening the folder.
  while (getcwd(path.data(), path.size()) == nullptr) {
    if (errno != ERANGE) return std::string();
    path.resize(path.size() * 2);
  }
  return path.data();
}

DeckFolder ReadDeckFolder() {
  DeckFolder folder;
  folder.path = WorkingDirectory();
  if (folder.path.empty()) return folder;
  const std::unique_ptr<gchar, decltype(&g_free)> uri(g_filename_to_uri(folder.path.c_str(), nullptr, nullptr),
                                                      g_free);
  if (uri) {
    folder.fileUri = uri.get();
    if (folder.fileUri.back() != '/') folder.fileUri += '/';
  }
  // Never closed: the snapshot lives as long as the program.
  folder.fd = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  FxProbeLog("deck-folder %s", folder.fileUri.c_str());
  return folder;
}

}  // namespace

const DeckFolder& TheDeckFolder() {
  static const DeckFolder folder = ReadDeckFolder();
  return folder;
}

}  // namespace fxgtk
