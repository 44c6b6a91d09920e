#include "framework/gtk/DeckFolderChooser.h"

#include <glib/gstdio.h>
#include <gtk/gtk.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace fxgtk {

namespace {

constexpr char kStartPage[] = "index.html";
constexpr char kTitle[] = "教材のフォルダーを選んでください";
constexpr char kAccept[] = "開く(_O)";
constexpr char kCancel[] = "キャンセル(_C)";

// GTK's chooser keeps its recently used files here and its bookmarks in the
// folder below; it makes both as it opens.
constexpr char kRecentFiles[] = "recently-used.xbel";
constexpr char kBookmarksFolder[] = "gtk-3.0";
// An element that only a list with entries has.
constexpr char kRecentEntry[] = "<bookmark ";

bool Exists(const std::string& path) { return g_file_test(path.c_str(), G_FILE_TEST_EXISTS); }

std::string Join(const char* folder, const char* name) {
  gchar* joined = g_build_filename(folder, name, nullptr);
  std::string path = joined;
  g_free(joined);
  return path;
}

// The program writes nothing on the learner's machine of its own, but GTK's
// chooser widget sets up its recent files and bookmarks under HOME as it
// opens (the folders, and an empty list of recent files). What it made and
// left empty is taken away when it closes; whatever existed before, or has
// content now, stays.
class ChooserLeftovers {
 public:
  ChooserLeftovers() : m_recentFiles(Join(g_get_user_data_dir(), kRecentFiles)) {
    m_recentFilesExisted = Exists(m_recentFiles);
    NoteMissingFolders(g_get_user_data_dir());
    m_recentFilesFolders = m_missingFolders.size();
    NoteMissingFolders(Join(g_get_user_config_dir(), kBookmarksFolder));
  }
  ~ChooserLeftovers() {
    if (!m_recentFilesExisted && !m_kept) RemoveIfEmptyList();
    // Deepest first; a folder that holds anything is kept (rmdir refuses).
    const size_t kept = m_kept ? m_recentFilesFolders : 0;
    for (size_t i = m_missingFolders.size(); i > kept; --i) g_rmdir(m_missingFolders[i - 1].c_str());
  }
  ChooserLeftovers(const ChooserLeftovers&) = delete;
  ChooserLeftovers& operator=(const ChooserLeftovers&) = delete;

  // A folder was chosen: GTK writes it into the recently used files a
  // moment later (after the clean-up), into the folders made for them,
  // which must stay.
  void Keep() { m_kept = true; }

 private:
  // The folder and those of its parents that do not exist yet, outermost first.
  void NoteMissingFolders(const std::string& folder) {
    std::vector<std::string> missing;
    for (std::string path = folder; !Exists(path);) {
      missing.insert(missing.begin(), path);
      gchar* parent = g_path_get_dirname(path.c_str());
      const bool top = path == parent;
      path = parent;
      g_free(parent);
      if (top) break;
    }
    m_missingFolders.insert(m_missingFolders.end(), missing.begin(), missing.end());
  }

  void RemoveIfEmptyList() const {
    gchar* contents = nullptr;
    if (!g_file_get_contents(m_recentFiles.c_str(), &contents, nullptr, nullptr)) return;
    if (!std::strstr(contents, kRecentEntry)) g_unlink(m_recentFiles.c_str());
    g_free(contents);
  }

  std::string m_recentFiles;
  bool m_recentFilesExisted = false;
  std::vector<std::string> m_missingFolders;
  size_t m_recentFilesFolders = 0;  // the first of m_missingFolders
  bool m_kept = false;
};

// GTK writes a new entry of the recently used files a quarter of a second
// after it is added, to gather several into one write; a program that ends
// sooner (a deck closed at once, a window that cannot open) would lose it.
// At the end the pending write is made: the manager's "changed" handler
// writes the list when it holds an entry not yet written.
void WriteRecentFilesNow() {
  if (GtkRecentManager* recent = gtk_recent_manager_get_default()) g_signal_emit_by_name(recent, "changed");
}

}  // namespace

bool WorkingDirectoryHasStartPage() {
  // Any entry of that name makes this a deck folder: one that cannot be
  // shown (a folder, a dangling link, a pipe) is the deck's fault, and the
  // program explains it on the page instead of asking for another folder.
  struct stat info {};
  return lstat(kStartPage, &info) == 0;
}

std::optional<std::string> ChooseDeckFolder() {
  // The chosen folder goes into the desktop's recently used files, as with
  // any program's chooser. (Turning recent files off here would not keep
  // it out: GTK then writes the learner's list back empty.)
  ChooserLeftovers leftovers;

  GtkFileChooserNative* chooser =
      gtk_file_chooser_native_new(kTitle, nullptr, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, kAccept, kCancel);
  gtk_file_chooser_set_local_only(GTK_FILE_CHOOSER(chooser), TRUE);
  // Decks are folders the learner keeps or was given, not recent files:
  // browsing starts in the home folder.
  gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), g_get_home_dir());
  std::optional<std::string> folder;
  if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
    if (gchar* chosen = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser))) {
      folder = chosen;
      g_free(chosen);
      leftovers.Keep();
      std::atexit(WriteRecentFilesNow);
    }
  }
  g_object_unref(chooser);
  // The chooser's window is gone, and its last writes done, before the
  // program's own window opens.
  while (gtk_events_pending()) gtk_main_iteration();
  return folder;
}

}  // namespace fxgtk
