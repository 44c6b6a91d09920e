#include "framework/gtk/EngineContext.h"

#include "framework/gtk/EngineDoors.h"
#include "framework/gtk/EngineSandbox.h"
#include "framework/gtk/deck/DeckScheme.h"
#include "framework/gtk/WebProcessExtension.h"

namespace fxgtk {

void SetEngineEnvironment() {
  // The engine draws through Mesa, whose shader cache would otherwise be
  // kept under ~/.cache; the engine's processes inherit the setting.
  g_setenv("MESA_SHADER_CACHE_DISABLE", "true", FALSE);
}

WebKitWebContext* NewContentContext() {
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
  ServeDeck(context);
  LoadWebProcessExtension(context);
  CloseContextDoors(context);
  return context;
}

}  // namespace fxgtk
