#include "framework/gtk/EngineContext.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "framework/core/Probe.h"
#include "framework/gtk/EngineSandbox.h"
#include "framework/gtk/FolderAlias.h"
#include "framework/gtk/UnreadablePage.h"
#include "framework/gtk/WebProcessConfinement.h"

namespace fxgtk {

namespace {

constexpr char kWebProcessExtension[] = "libvelmora-web-process.so";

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

// Where the web process extension is: beside the program in its build
// tree, else in the library folder of the installation it belongs to.
std::string WebProcessExtensionFolder() {
  const std::unique_ptr<gchar, decltype(&g_free)> program(g_file_read_link("/proc/self/exe", nullptr), g_free);
  if (!program) return {};
  const std::unique_ptr<gchar, decltype(&g_free)> folder(g_path_get_dirname(program.get()), g_free);
  for (const char* relative : {"web-process", "../lib/velmora/web-process"}) {
    const std::unique_ptr<gchar, decltype(&g_free)> candidate(
        g_build_filename(folder.get(), relative, kWebProcessExtension, nullptr), g_free);
    if (g_file_test(candidate.get(), G_FILE_TEST_IS_REGULAR)) {
      const std::unique_ptr<gchar, decltype(&g_free)> found(g_path_get_dirname(candidate.get()), g_free);
      const std::unique_ptr<gchar, decltype(&g_free)> canonical(g_canonicalize_filename(found.get(), nullptr),
                                                                g_free);
      return canonical.get();
    }
  }
  return {};
}

bool g_webProcessExplainsPages = false;

// The extension learns the content folder from the program: the web process
// may not see the program's alias for it.
void LoadWebProcessExtension(WebKitWebContext* context) {
  const std::string folder = WebProcessExtensionFolder();
  if (folder.empty()) {
    FxProbeLog("web-process extension missing");
    return;
  }
  const EngineFolder content = CurrentEngineFolder();
  webkit_web_context_set_web_extensions_directory(context, folder.c_str());
  webkit_web_context_set_web_extensions_initialization_user_data(
      context, g_variant_new("(^ay^ay)", content.path.c_str(), content.alias.c_str()));
  g_webProcessExplainsPages = true;
}

WebKitWebContext* NewContentContext() {
  // The engine draws through Mesa, whose shader cache would otherwise be
  // kept under ~/.cache; the engine's processes inherit the setting.
  g_setenv("MESA_SHADER_CACHE_DISABLE", "true", FALSE);
  PrepareWebProcessSandbox();
#if defined(FX_PERSISTENT_WEBSITE_DATA)
  // Only for measuring what keeping website data in memory costs.
  WebKitWebContext* context = webkit_web_context_new();
#else
  WebKitWebContext* context = webkit_web_context_new_ephemeral();
#endif
  // The content is local, static and two-dimensional: a document viewer's
  // cache, not a browser's.
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  ConfineWebProcesses(context);
  ServeExplanations(context);
  LoadWebProcessExtension(context);
  g_signal_connect(context, "download-started", G_CALLBACK(OnDownloadStarted), nullptr);
  return context;
}

// The content is local, static and two-dimensional: the engine is set up for
// documents rather than for browsing the web.
void ConfigureForLocalContent(WebKitWebView* view) {
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  // Study pages play no media, make no sound and draw no 3-D: those engines
  // need not be set up (measured: up to 2 MiB each, bench/feature_switches.py).
  webkit_settings_set_enable_media(settings, FALSE);
  webkit_settings_set_enable_webaudio(settings, FALSE);
  webkit_settings_set_enable_webgl(settings, FALSE);
  // Full screen hides the close box and the window menu; flashcard mode
  // maximizes the window instead. Off, a page's request is refused.
  webkit_settings_set_enable_fullscreen(settings, FALSE);
}

ContentEngine NewContentEngine() {
  ContentEngine engine;
  engine.context = NewContentContext();
  engine.view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(engine.context));
  g_object_ref_sink(engine.view);
  ConfigureForLocalContent(engine.view);
  FxProbeStartupPhase("view-created");
  return engine;
}

// The warm-up script has run: the web process is up, and can be looked at.
void OnWebProcessAnswered(GObject* view, GAsyncResult* result, gpointer) {
  GError* error = nullptr;
  if (JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error))
    g_object_unref(value);
  if (error != nullptr) g_error_free(error);
  ConfirmWebProcessConfined();
}

ContentEngine g_started;
bool g_startAttempted = false;

}  // namespace

bool WebProcessExplainsPages() { return g_webProcessExplainsPages; }

void StartContentEngine() {
  if (g_startAttempted) return;
  g_startAttempted = true;
  // The back end's first call after GTK came up.
  FxProbeStartupPhase("gtk-initialised");
#if defined(FX_TEST_PROBE)
  // Test builds can be told that the engine is missing.
  if (std::getenv("VELMORA_PROBE_NO_BROWSER") != nullptr) return;
#endif
  g_started = NewContentEngine();
  // The engine starts a view's web process with its first request, and a
  // script needs no page: the process gets ready while the program builds
  // its window, and the first navigation, when it comes, goes to it. Nothing
  // of this reaches the view's navigation or load signals.
  webkit_web_view_evaluate_javascript(g_started.view, "", 0, nullptr, nullptr, nullptr, OnWebProcessAnswered,
                                      nullptr);
  FxProbeLog("engine started");
}

ContentEngine TakeContentEngine() {
  g_startAttempted = true;
  if (g_started.view == nullptr) return NewContentEngine();
  ContentEngine engine = g_started;
  g_started = ContentEngine();
  return engine;
}

}  // namespace fxgtk
