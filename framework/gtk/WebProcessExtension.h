// The program's extension of the engine's web process
// (deck/WebProcessExtension.cpp), which sees each request before it is sent.
#pragma once

#include <webkit2/webkit2.h>

namespace fxgtk {

// Has the context's web processes load the extension, told the deck
// folder; before the first web process starts.
void LoadWebProcessExtension(WebKitWebContext* context);

// True when the engine's web processes carry the extension, which keeps
// every file: request of a page from leaving the web process.
bool WebProcessExplainsPages();

}  // namespace fxgtk
