/* The engine's floor: the least a GTK 3 + WebKitGTK program can do to show a
 * page. One window with a 949 x 712 content area, one web view, one URL from
 * the command line, nothing else. The start-up and memory benchmarks measure
 * the product against it.
 *
 *   floor_loader [--same-settings] file:///path/to/index.html
 *
 * With the engine's defaults, or with --same-settings set up as the Linux
 * program sets up its engine (framework/gtk/EngineContext.cpp and
 * LocalContentSettings.cpp): an
 * ephemeral context with the document-viewer cache model, the web process
 * in the bubblewrap sandbox with the page's folder mounted read-only, no
 * hardware acceleration, developer extras off, and media, WebAudio and
 * WebGL off. Keep the two the same.
 *
 * With FLOOR_PHASE_LOG naming a file, it logs its start-up milestones there
 * in the format of the program's test probe ("SECONDS startup NAME", on the
 * monotonic clock), for the benchmark's breakdown by phase.
 */
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kClientWidth = 949, kClientHeight = 712 };

static FILE* phase_log;
static gboolean committed, painted;

static void phase(const char* name) {
  if (phase_log == NULL) return;
  fprintf(phase_log, "%.6f startup %s\n", (double)g_get_monotonic_time() / 1e6, name);
  fflush(phase_log);
}

static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  (void)view;
  (void)data;
  if (event == WEBKIT_LOAD_COMMITTED) committed = TRUE;
  if (event == WEBKIT_LOAD_FINISHED) phase("load-finished");
}

/* The same definition as the program's probe: the first draw once the page
 * has committed. */
static gboolean on_draw(GtkWidget* widget, cairo_t* cr, gpointer data) {
  (void)widget;
  (void)cr;
  (void)data;
  if (committed && !painted) {
    painted = TRUE;
    phase("first-paint");
  }
  return FALSE;
}

static void set_feature(WebKitSettings* settings, const char* identifier, gboolean enabled) {
  WebKitFeatureList* features = webkit_settings_get_all_features();
  for (gsize i = 0; i < webkit_feature_list_get_length(features); i++) {
    WebKitFeature* feature = webkit_feature_list_get(features, i);
    if (strcmp(webkit_feature_get_identifier(feature), identifier) == 0)
      webkit_settings_set_feature_enabled(settings, feature, enabled);
  }
  webkit_feature_list_unref(features);
}

static gboolean listed(const char* list, const char* name) {
  gchar** names = g_strsplit(list, ",", -1);
  gboolean found = g_strv_contains((const gchar* const*)names, name);
  g_strfreev(names);
  return found;
}

/* With FLOOR_SCHEME set, the page's folder is served the way the program
 * serves its deck: under a scheme of the loader's own, registered as local,
 * by a handler in this process reading the files (instead of file: URIs read
 * by the network process), to measure what serving the pages that way costs
 * by itself. */
static gchar* scheme_folder;

static void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
  (void)data;
  gchar* path = g_build_filename(scheme_folder, webkit_uri_scheme_request_get_path(request), NULL);
  GFile* file = g_file_new_for_path(path);
  GError* error = NULL;
  GFileInputStream* stream = g_file_read(file, NULL, &error);
  if (stream == NULL) {
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
  } else {
    gchar* type = g_content_type_guess(path, NULL, 0, NULL);
    gchar* mime = g_content_type_get_mime_type(type);
    webkit_uri_scheme_request_finish(request, G_INPUT_STREAM(stream), -1, mime);
    g_free(mime);
    g_free(type);
    g_object_unref(stream);
  }
  g_object_unref(file);
  g_free(path);
}

static WebKitWebView* new_view(gboolean same_settings, const char* uri) {
  if (!same_settings) return WEBKIT_WEB_VIEW(webkit_web_view_new());
  g_setenv("MESA_SHADER_CACHE_DISABLE", "true", FALSE);
  WebKitWebContext* context = webkit_web_context_new_ephemeral();
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  /* FLOOR_SANDBOX=off leaves the web process unconfined, to measure what
   * the sandbox costs. */
  const char* sandbox = getenv("FLOOR_SANDBOX");
  if (sandbox == NULL || strcmp(sandbox, "off") != 0) {
    webkit_web_context_set_sandbox_enabled(context, TRUE);
    gchar* path = g_filename_from_uri(uri, NULL, NULL);
    if (path != NULL) {
      gchar* folder = g_path_get_dirname(path);
      webkit_web_context_add_path_to_sandbox(context, folder, TRUE);
      g_free(folder);
      g_free(path);
    }
  }
  if (getenv("FLOOR_SCHEME") != NULL) {
    gchar* path = g_filename_from_uri(uri, NULL, NULL);
    scheme_folder = g_path_get_dirname(path);
    g_free(path);
    webkit_web_context_register_uri_scheme(context, "floor", on_scheme_request, NULL, NULL);
    webkit_security_manager_register_uri_scheme_as_local(webkit_web_context_get_security_manager(context), "floor");
  }
  WebKitWebView* view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
  g_object_unref(context);
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  /* The switches the program turns off; FLOOR_FEATURES_OFF names others
   * (from media, webaudio, webgl, media-capabilities, speech), to measure
   * what each one costs. */
  const char* off = getenv("FLOOR_FEATURES_OFF");
  if (off == NULL) off = "media,webaudio,webgl";
  webkit_settings_set_enable_media(settings, !listed(off, "media"));
  webkit_settings_set_enable_webaudio(settings, !listed(off, "webaudio"));
  webkit_settings_set_enable_webgl(settings, !listed(off, "webgl"));
  webkit_settings_set_enable_media_capabilities(settings, !listed(off, "media-capabilities"));
  set_feature(settings, "SpeechSynthesisAPI", !listed(off, "speech"));
  return view;
}

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  const char* log_path = getenv("FLOOR_PHASE_LOG");
  if (log_path != NULL) phase_log = fopen(log_path, "a");
  phase("gtk-initialised");
  gboolean same_settings = argc == 3 && strcmp(argv[1], "--same-settings") == 0;
  if (argc != 2 && !same_settings) {
    fprintf(stderr, "usage: %s [--same-settings] URL\n", argv[0]);
    return 2;
  }

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "floor loader");
  gtk_window_set_default_size(GTK_WINDOW(window), kClientWidth, kClientHeight);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);

  GtkWidget* view = GTK_WIDGET(new_view(same_settings, argv[argc - 1]));
  phase("view-created");
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), NULL);
  g_signal_connect(view, "draw", G_CALLBACK(on_draw), NULL);
  gtk_container_add(GTK_CONTAINER(window), view);
  /* Logged as the program logs it: when the load is asked for, before the
   * engine starts its web process for it. */
  phase("navigation-asked");
  if (scheme_folder != NULL) {
    gchar* base = g_path_get_basename(argv[argc - 1]);
    gchar* own = g_strconcat("floor://deck/", base, NULL);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), own);
    g_free(own);
    g_free(base);
  } else {
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argv[argc - 1]);
  }

  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
