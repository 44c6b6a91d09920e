// The engine the content view runs in: its context and a view set up for
// local content.
//
// Starting the engine is most of a start-up: its context loads the graphics
// stack and starts the network process. The program starts it at one place,
// right after it has entered the deck folder (EntryPoint.cpp); the content
// view then takes the view made there, and its first navigation starts the
// web process.
#pragma once

#include <webkit2/webkit2.h>

namespace fxgtk {

// Starts the content engine once: its context and a view set up for local
// content. Later calls do nothing.
void StartContentEngine();

// The view started above, or a new one if there is none left; owned by the
// caller (one reference to each), the context being the view's.
struct ContentEngine {
  WebKitWebContext* context = nullptr;
  WebKitWebView* view = nullptr;
};
ContentEngine TakeContentEngine();

}  // namespace fxgtk
