#include "framework/gtk/ContentEngine.h"

#include <cstdlib>

#include "framework/core/Probe.h"
#include "framework/gtk/EngineContext.h"
#include "framework/gtk/LocalContentSettings.h"
#include "framework/gtk/WebProcessConfinement.h"

namespace fxgtk {

namespace {

// The warm-up script has run: the web process is up, and can be looked at.
void OnWebProcessAnswered(GObject* view, GAsyncResult* result, gpointer) {
  GError* error = nullptr;
  if (JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error))
    g_object_unref(value);
  if (error != nullptr) g_error_free(error);
  ConfirmWebProcessConfined();
}

ContentEngine NewContentEngine() {
  ContentEngine engine;
  engine.context = NewContentContext();
  engine.view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(engine.context));
  g_object_ref_sink(engine.view);
  ConfigureForLocalContent(engine.view);
  FxProbeStartupPhase("view-created");
  // The engine starts a view's web process with its first request, and a
  // script needs no page: the process gets ready while the program builds
  // its window, and the first navigation, when it comes, goes to it. Nothing
  // of this reaches the view's navigation or load signals.
  webkit_web_view_evaluate_javascript(engine.view, "", 0, nullptr, nullptr, nullptr, OnWebProcessAnswered, nullptr);
  return engine;
}

ContentEngine g_started;
bool g_startAttempted = false;

}  // namespace

void StartContentEngine() {
  if (g_startAttempted) return;
  g_startAttempted = true;
  FxProbeStartupPhase("gtk-initialised");
#if defined(FX_TEST_PROBE)
  // Test builds can be told that the engine is missing.
  if (std::getenv("VELMORA_PROBE_NO_BROWSER") != nullptr) return;
#endif
  g_started = NewContentEngine();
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
