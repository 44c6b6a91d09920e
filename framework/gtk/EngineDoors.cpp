#include "framework/gtk/EngineDoors.h"

#include "framework/core/Probe.h"

namespace fxgtk {

namespace {

// A file chooser would let a page read any file the learner picks, and GTK's
// dialog keeps its settings and a list of recent files under the home folder.
// Cancelling answers the page as a learner closing the dialog would.
gboolean OnRunFileChooser(WebKitWebView*, WebKitFileChooserRequest* request, gpointer) {
  FxProbeLog("file-chooser refused");
  webkit_file_chooser_request_cancel(request);
  return TRUE;
}

// Full screen hides the close box and the window menu, and only Escape
// brings them back; flashcard mode maximizes the window instead.
gboolean OnEnterFullscreen(WebKitWebView*, gpointer) {
  FxProbeLog("fullscreen refused");
  return TRUE;
}

}  // namespace

void CloseEngineDoors(WebKitWebView* view) {
  g_signal_connect(view, "run-file-chooser", G_CALLBACK(OnRunFileChooser), nullptr);
  g_signal_connect(view, "enter-fullscreen", G_CALLBACK(OnEnterFullscreen), nullptr);
}

}  // namespace fxgtk
