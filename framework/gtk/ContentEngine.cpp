#include "framework/gtk/ContentEngine.h"

#include <cstdlib>

#include "framework/core/Probe.h"
#include "framework/gtk/EngineContext.h"
#include "framework/gtk/LocalContentSettings.h"
#include "framework/gtk/WebProcessConfinement.h"

namespace fxgtk {

namespace {

// The first page has committed, so the web process runs and can be looked
// at: once the window's thread has nothing more urgent to do, so that the
// look (a walk through /proc) does not hold up the page's own requests.
void OnFirstCommit(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event != WEBKIT_LOAD_COMMITTED) return;
  g_signal_handlers_disconnect_by_func(view, reinterpret_cast<gpointer>(OnFirstCommit), nullptr);
  g_idle_add_full(G_PRIORITY_LOW, +[](gpointer) -> gboolean {
    ConfirmWebProcessConfined();
    return G_SOURCE_REMOVE;
  }, nullptr, nullptr);
}

ContentEngine NewContentEngine() {
  ContentEngine engine;
  engine.context = NewContentContext();
  engine.view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(engine.context));
  g_object_ref_sink(engine.view);
  ConfigureForLocalContent(engine.view);
  FxProbeStartupPhase("view-created");
  // The web process starts with the first navigation. Starting it earlier,
  // with an empty script while the window is being built, was measured
  // slower to the start page's load event (bench/RESULTS.md), with about
  // 50 ms more processor time on the window's thread.
  g_signal_connect(engine.view, "load-changed", G_CALLBACK(OnFirstCommit), nullptr);
  return engine;
}

ContentEngine g_started;
bool g_startAttempted = false;

}  // namespace

void StartContentEngine() {
  if (g_startAttempted) return;
  g_startAttempted = true;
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
