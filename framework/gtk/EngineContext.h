// The engine the content view runs in. The program writes nothing on the
// learner's machine, so neither may the engine: website data (cache,
// storage, HSTS) lives in memory only, and downloads are refused.
//
// Starting the engine is most of a start-up: its context loads the graphics
// stack and starts the network process, and the web process takes as long
// again to get ready. The back end starts all of it as soon as GTK is up, so
// that it runs while the program reads its resources and builds its window;
// the content view then takes the view that is already warm.
#pragma once

#include <webkit2/webkit2.h>

namespace fxgtk {

// Starts the content engine once: its context, a view set up for local
// content, and the view's web process. Later calls do nothing.
void StartContentEngine();

// The view started above, or a new one if there is none left; owned by the
// caller (one reference to each), the context being the view's.
struct ContentEngine {
  WebKitWebContext* context = nullptr;
  WebKitWebView* view = nullptr;
};
ContentEngine TakeContentEngine();

// True when the engine's web processes carry the program's extension, which
// shows the explanation of a page that cannot be shown in the frame that
// asked for it (WebProcessPages.cpp); else the view explains such a page
// in its main frame itself.
bool WebProcessExplainsPages();

}  // namespace fxgtk
