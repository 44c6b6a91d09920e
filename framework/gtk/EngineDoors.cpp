#include "framework/gtk/EngineDoors.h"

#include "framework/core/Probe.h"

namespace fxgtk {

namespace {

// A download that got as far as choosing a file gets none.
gboolean OnDecideDestination(WebKitDownload* download, gchar*, gpointer) {
  webkit_download_cancel(download);
  return TRUE;
}

// The context menu's download items are gone, but a download starts without
// passing the navigation hook at all; none may reach the disk.
void OnDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer) {
  WebKitURIRequest* request = webkit_download_get_request(download);
  FxProbeLog("download refused %s", request ? webkit_uri_request_get_uri(request) : "");
  g_signal_connect(download, "decide-destination", G_CALLBACK(OnDecideDestination), nullptr);
  webkit_download_cancel(download);
}

// A file chooser would let a page read any file the learner picks, and GTK's
// dialog keeps its settings and a list of recent files under the home folder.
// Cancelling answers the page as a learner closing the dialog would.
gboolean OnRunFileChooser(WebKitWebView*, WebKitFileChooserRequest* request, gpointer) {
  FxProbeLog("file-chooser refused");
  webkit_file_chooser_request_cancel(request);
  return TRUE;
}

}  // namespace

void CloseContextDoors(WebKitWebContext* context) {
  g_signal_connect(context, "download-started", G_CALLBACK(OnDownloadStarted), nullptr);
}

void CloseEngineDoors(WebKitWebView* view) {
  g_signal_connect(view, "run-file-chooser", G_CALLBACK(OnRunFileChooser), nullptr);
  // Full screen hides the close box and the window menu, and only Escape
  // brings them back; flashcard mode maximizes the window instead. With the
  // setting off the engine rejects the page's request itself.
  webkit_settings_set_enable_fullscreen(webkit_web_view_get_settings(view), FALSE);
}

}  // namespace fxgtk
