#include "framework/gtk/RunFiles.h"

#include <ftw.h>
#include <glib-unix.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/gtk/ProcessTree.h"

namespace fxgtk {

namespace {

constexpr char kPrivateFolderTemplate[] = "velmora-XXXXXX";
// The engine keeps the details of each sandbox it builds in
// <runtime folder>/.flatpak/webkit-<program's pid>-<n>/, and never removes them.
constexpr char kSandboxDetailsFolder[] = ".flatpak";
constexpr char kSandboxDetailsPrefix[] = "webkit-";
// The engine's folder for the sockets of its bus proxies. The proxies
// outlive the program by a moment, and the folder is left behind.
constexpr char kBusProxyFolder[] = "webkitgtk";
// The kernel's list of Unix sockets: "Num RefCount Protocol Flags Type St
// Inode Path".
constexpr char kUnixSockets[] = "/proc/net/unix";
constexpr int kInodeField = 6;
// Where GDBus finds a desktop session's bus when no address is given.
constexpr char kSessionBusSocket[] = "bus";
// An address where no bus listens: a connection fails at once, where no
// address at all would have D-Bus start a bus of its own for the display.
constexpr char kNoBus[] = "no-session-bus";
constexpr int kOpenFolderLimit = 16;

std::string g_privateFolder;
std::string g_runtimeFolder;  // the session's, when it has one
bool g_sandboxDetailsFolderExisted = false;
bool g_busProxyFolderExisted = false;

std::string Join(const std::string& folder, const char* name) {
  const std::unique_ptr<gchar, decltype(&g_free)> joined(g_build_filename(folder.c_str(), name, nullptr), g_free);
  return joined.get();
}

// Goes on past an entry it cannot remove: the rest still goes.
int RemoveEntry(const char* path, const struct stat*, int, FTW*) {
  ::remove(path);
  return 0;
}

void RemoveTree(const std::string& folder) { nftw(folder.c_str(), RemoveEntry, kOpenFolderLimit, FTW_DEPTH | FTW_PHYS); }

// The inodes of the sockets the program's own processes hold.
std::set<std::string> SocketsOfDescendants() {
  std::set<std::string> inodes;
  for (const pid_t process : DescendantsOf(getpid())) {
    const std::string fds = "/proc/" + std::to_string(process) + "/fd";
    GDir* listing = g_dir_open(fds.c_str(), 0, nullptr);
    if (listing == nullptr) continue;
    while (const gchar* fd = g_dir_read_name(listing)) {
      const std::unique_ptr<gchar, decltype(&g_free)> target(g_file_read_link(Join(fds, fd).c_str(), nullptr),
                                                             g_free);
      if (target && g_str_has_prefix(target.get(), "socket:[")) {
        std::string inode = target.get() + std::strlen("socket:[");
        inode.pop_back();
        inodes.insert(inode);
      }
    }
    g_dir_close(listing);
  }
  return inodes;
}

// The sockets the program's bus proxies listen on in folder; other
// programs of the engine's may be running, and theirs stay.
void RemoveOwnSockets(const std::string& folder) {
  const std::set<std::string> ours = SocketsOfDescendants();
  std::ifstream sockets(kUnixSockets);
  for (std::string line; std::getline(sockets, line);) {
    std::istringstream fields(line);
    std::vector<std::string> field{std::istream_iterator<std::string>(fields), std::istream_iterator<std::string>()};
    if (field.size() <= kInodeField + 1 || ours.count(field[kInodeField]) == 0) continue;
    const std::string& path = field[kInodeField + 1];
    if (path.compare(0, folder.size() + 1, folder + "/") == 0) g_unlink(path.c_str());
  }
}

// Only this process's folders: other programs of the engine's may be running.
void RemoveSandboxDetails() {
  if (g_runtimeFolder.empty()) return;
  const std::string details = Join(g_runtimeFolder, kSandboxDetailsFolder);
  const std::string ours = kSandboxDetailsPrefix + std::to_string(getpid()) + "-";
  if (GDir* listing = g_dir_open(details.c_str(), 0, nullptr)) {
    while (const gchar* name = g_dir_read_name(listing)) {
      if (g_str_has_prefix(name, ours.c_str())) RemoveTree(Join(details, name));
    }
    g_dir_close(listing);
  }
  // rmdir keeps a folder that holds anything.
  if (!g_sandboxDetailsFolderExisted) g_rmdir(details.c_str());
  if (!g_busProxyFolderExisted) {
    const std::string proxies = Join(g_runtimeFolder, kBusProxyFolder);
    RemoveOwnSockets(proxies);
    g_rmdir(proxies.c_str());
  }
}

void RemoveRunFiles() {
  RemoveSandboxDetails();
  if (!g_privateFolder.empty()) RemoveTree(g_privateFolder);
}

// Ended by a signal (a logout's SIGTERM, Ctrl+C in a terminal, a closed
// terminal's SIGHUP), the program would skip its clean-up at exit and leave
// its private folder and the engine's sandbox details behind. The signal is
// taken on the main loop instead: the files go, then the program ends by
// the same signal, as it would have.
gboolean OnEndingSignal(gpointer signalNumber) {
  RemoveRunFiles();
  const int number = GPOINTER_TO_INT(signalNumber);
  std::signal(number, SIG_DFL);
  std::raise(number);
  return G_SOURCE_REMOVE;
}

bool IsFolder(const char* path) { return path != nullptr && *path != '\0' && g_file_test(path, G_FILE_TEST_IS_DIR); }

bool IsSet(const char* variable) {
  const char* value = g_getenv(variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

void KeepRunFilesPrivate() {
  GError* error = nullptr;
  gchar* folder = g_dir_make_tmp(kPrivateFolderTemplate, &error);
  if (folder == nullptr) {
    g_error_free(error);
    return;
  }
  g_privateFolder = folder;
  g_free(folder);
  std::atexit(RemoveRunFiles);
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) g_unix_signal_add(number, OnEndingSignal, GINT_TO_POINTER(number));

  // Without a session's runtime folder, the engine and GTK fall back to
  // ~/.cache for theirs.
  const char* runtime = g_getenv("XDG_RUNTIME_DIR");
  if (IsFolder(runtime)) {
    g_runtimeFolder = runtime;
    g_sandboxDetailsFolderExisted = IsFolder(Join(g_runtimeFolder, kSandboxDetailsFolder).c_str());
    g_busProxyFolderExisted = IsFolder(Join(g_runtimeFolder, kBusProxyFolder).c_str());
  } else {
    g_setenv("XDG_RUNTIME_DIR", g_privateFolder.c_str(), TRUE);
  }

  const bool sessionBus =
      IsSet("DBUS_SESSION_BUS_ADDRESS") ||
      (!g_runtimeFolder.empty() && g_file_test(Join(g_runtimeFolder, kSessionBusSocket).c_str(), G_FILE_TEST_EXISTS));
  if (!sessionBus)
    g_setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + Join(g_privateFolder, kNoBus)).c_str(), TRUE);

  // The media framework's plugin registry, rebuilt in each run (as it is in
  // the sandbox, which shows the web process no cache).
  g_setenv("GST_REGISTRY", Join(g_privateFolder, "gstreamer-registry.bin").c_str(), FALSE);
}

}  // namespace fxgtk
