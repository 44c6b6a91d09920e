/*
 * Each call rereads the working directory. Only when its path is not UTF-8 does a URI's folder
 * prefix swap for the /proc/<pid>/cwd alias on the way to the engine, and back again on the way
 * from it.
 */
#include "framework/gtk/FolderAlias.h"

#include <glib.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <memory>
#include <vector>

namespace fxgtk {

namespace {

struct FolderUris {
  bool aliased = false;  // the folder's path is not UTF-8
  std::string own;       // "file:///…/folder/", percent-encoded bytes
  std::string alias;     // "file:///proc/<pid>/cwd/"
};

// Read each time: the content folder is the working directory as it is now.
FolderUris CurrentFolderUris() {
  FolderUris uris;
  std::vector<char> path(PATH_MAX);
  // getcwd fails with ERANGE when the buffer is too short, so the buffer doubles until the path
  // fits; any other failure leaves aliased false and every URI unchanged.
  while (getcwd(path.data(), path.size()) == nullptr) {
    if (errno != ERANGE) return uris;
    path.resize(path.size() * 2);
  }
  std::unique_ptr<gchar, decltype(&g_free)> own(g_filename_to_uri(path.data(), nullptr, nullptr), g_free);
  if (!own) return uris;
  uris.own = own.get();
  // The trailing slash makes the prefix match whole folder names only, so "/data/ch1" never
  // matches "/data/ch1x".
  if (uris.own.back() != '/') uris.own += '/';
  uris.alias = "file:///proc/" + std::to_string(getpid()) + "/cwd/";
  uris.aliased = !g_utf8_validate(path.data(), -1, nullptr);
  return uris;
}

std::string Replaced(const std::string& uri, const std::string& from, const std::string& to) {
  // A URI outside the folder, or an empty prefix, comes back unchanged.
  if (from.empty() || uri.compare(0, from.size(), from) != 0) return uri;
  return to + uri.substr(from.size());
}

}  // namespace

EngineFolder CurrentEngineFolder() {
  std::unique_ptr<gchar, decltype(&g_free)> path(g_get_current_dir(), g_free);
  const bool aliased = !g_utf8_validate(path.get(), -1, nullptr);
  return {path.get(), aliased ? "/proc/" + std::to_string(getpid()) + "/cwd" : std::string()};
}

std::string ToEngineAlias(const std::string& uri) {
  const FolderUris uris = CurrentFolderUris();
  return uris.aliased ? Replaced(uri, uris.own, uris.alias) : uri;
}

std::string FromEngineAlias(const std::string& uri) {
  const FolderUris uris = CurrentFolderUris();
  return uris.aliased ? Replaced(uri, uris.alias, uris.own) : uri;
}

}  // namespace fxgtk
