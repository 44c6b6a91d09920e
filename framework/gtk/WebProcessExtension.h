// The program's extension of the engine's web process
// (WebProcessPages.cpp), which sees each request before it is sent.
#pragma once

#include <webkit2/webkit2.h>

namespace fxgtk {

// Has the context's web processes load the extension, told the content
// folder; before the first web process starts.
void LoadWebProcessExtension(WebKitWebContext* context);

// True when the engine's web processes carry the extension, which shows
// the explanation of a page that cannot be shown in the frame that asked
// for it; else the view explains such a page in its main frame itself.
bool WebProcessExplainsPages();

}  // namespace fxgtk
