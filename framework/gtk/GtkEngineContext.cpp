#include "framework/gtk/GtkEngineContext.h"

#include "framework/gtk/GtkProbe.h"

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

}  // namespace

WebKitWebContext* NewContentContext() {
  // The engine draws through Mesa, whose shader cache would otherwise be
  // kept under ~/.cache; the engine's processes inherit the setting.
  g_setenv("MESA_SHADER_CACHE_DISABLE", "true", FALSE);
#if defined(FX_PERSISTENT_WEBSITE_DATA)
  // Only for measuring what keeping website data in memory costs.
  WebKitWebContext* context = webkit_web_context_new();
#else
  WebKitWebContext* context = webkit_web_context_new_ephemeral();
#endif
  // The content is local, static and two-dimensional: a document viewer's
  // cache, not a browser's.
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  g_signal_connect(context, "download-started", G_CALLBACK(OnDownloadStarted), nullptr);
  return context;
}

}  // namespace fxgtk
