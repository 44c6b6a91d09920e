// The program's entry point on GTK: the class library runs the application object.
//
// `velmora [FOLDER]`: the one argument a folder dropped on the launcher
// passes (Exec=velmora %f). The application reads no arguments and takes the
// working directory as its content folder, so the entry point changes into
// FOLDER before the application starts. Without FOLDER, in a working
// directory with no start page (a launch from the desktop's menu starts in
// the home folder), the learner is asked for the deck folder instead.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "browser/SystemErrorText.h"
#include "framework/core/Backend.h"
#include "framework/core/Probe.h"
#include "framework/core/String.h"
#include "framework/core/WinApp.h"
#include "framework/gtk/ContentEngine.h"
#include "framework/gtk/DeckFolderChooser.h"
#include "framework/gtk/DialogUnits.h"
#include "framework/gtk/EngineContext.h"
#include "framework/gtk/EngineSandbox.h"
#include "framework/gtk/Probe.h"
#include "framework/gtk/RunFiles.h"
#include "framework/gtk/Text.h"
#include "framework/gtk/WindowRecord.h"
#include "res/resource.h"

namespace {

constexpr int kExitChooserCancelled = 0;
constexpr int kExitBadFolder = 2;
constexpr int kExitUsage = 2;
constexpr char kPreferredBackends[] = "x11,wayland";

// Why a folder cannot be the content folder, in the user's words.
std::string ReasonFor(int error) {
  switch (error) {
    case ENOENT:
      return "フォルダーが見つかりません。";
    case ENOTDIR:
      return "フォルダーではありません。";
    case EACCES:
    case EPERM:
      return "フォルダーを読む権限がありません。";
    default:
      return "フォルダーを開けません（" + SystemErrorText(error) + "）。";
  }
}

// Enters folder and makes sure its pages can be listed and read; 0 on
// success, otherwise the errno that explains the failure. chdir alone
// accepts a folder that can be entered but not read, where every page
// would then fail to load in a window that looks broken.
int EnterFolder(const char* folder) {
  struct stat info {};
  if (stat(folder, &info) != 0) return errno;
  if (!S_ISDIR(info.st_mode)) return ENOTDIR;
  if (chdir(folder) != 0) return errno;
  DIR* listing = opendir(".");
  if (!listing) return errno;
  closedir(listing);
  return 0;
}

// The message goes to stderr always. When stderr is not a terminal the
// program was most likely started from a desktop ("Open with" on a folder),
// where nobody reads stderr, so a message box says it too; it is gone before
// the process ends, and no other window was ever made.
void ReportBadFolder(const char* folder, int error) {
  gchar* shown = g_filename_display_name(folder);
  const std::string message = std::string("コンテンツのフォルダー「") + shown + "」を開けません: " + ReasonFor(error);
  g_free(shown);
  std::fprintf(stderr, "velmora: %s\n", message.c_str());
  if (isatty(STDERR_FILENO)) return;

  std::wstring caption;
  FxLoadResourceString(IDS_APP_CAPTION, caption);
  GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK,
                                             "%s", message.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), fxgtk::ToUtf8(caption).c_str());
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
  while (gtk_events_pending()) gtk_main_iteration();
}

// The engine's web process finds the X display through DISPLAY, not through
// GTK: a display given as GTK's --display must reach it that way too.
void ExportDisplay() {
  GdkDisplay* display = gdk_display_get_default();
  if (display && GDK_IS_X11_DISPLAY(display)) g_setenv("DISPLAY", gdk_display_get_name(display), TRUE);
}

}  // namespace

int main(int argc, char** argv) {
  fxgtk::ProbeProcessStart();
  // Every change of the environment comes before the dialog-font thread
  // starts, which reads it (through fontconfig and Pango): setenv while
  // another thread reads the environment can crash that thread.
  //
  // The program keeps no settings: what GTK's widgets would store (the folder
  // chooser's size and sort order) lives in memory only, not under ~/.config.
  g_setenv("GSETTINGS_BACKEND", "memory", FALSE);
  fxgtk::SetEngineEnvironment();
  fxgtk::KeepRunFilesPrivate();
  // The sandbox check is a process that inherits this environment: on two
  // processors it starts now, with the environment final.
  fxgtk::PrepareWebProcessSandboxBesideGtkStart();
  // Where a Wayland session also offers X11 (GNOME's Xwayland), the window
  // goes through X11: there the window manager draws the frame and lets the
  // program centre its window, which a Wayland client cannot. GDK_BACKEND
  // still chooses (GDK_BACKEND=wayland for the native path).
  gdk_set_allowed_backends(kPreferredBackends);
  // GTK takes its own arguments (a display, say) out first; what is left is ours.
  gtk_init(&argc, &argv);
  FxProbeStartupPhase("gtk-initialised");
  ExportDisplay();
  if (argc > 2) {
    std::fprintf(stderr, "使い方: velmora [フォルダー]\n");
    return kExitUsage;
  }
  std::string folder;
  if (argc == 2) {
    folder = argv[1];
  } else if (!fxgtk::WorkingDirectoryHasStartPage()) {
    const auto chosen = fxgtk::ChooseDeckFolder();
    if (!chosen) return kExitChooserCancelled;
    folder = *chosen;
  }
  if (!folder.empty()) {
    if (const int error = EnterFolder(folder.c_str())) {
      ReportBadFolder(folder.c_str(), error);
      return kExitBadFolder;
    }
  }
  // The window manager answers while GTK's settings are read and the engine
  // starts.
  fxgtk::AskFrameExtentsAhead();
  fxgtk::StartMeasuringDialogFonts();
  // In the deck folder, which the sandbox is built around: the engine gets
  // ready while the application reads its resources and builds its window.
  fxgtk::StartContentEngine();
  return FxRunApplication();
}
