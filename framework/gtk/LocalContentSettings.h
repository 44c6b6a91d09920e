// The content is local, static and two-dimensional: the engine is set up
// for documents rather than for browsing the web.
#pragma once

#include <webkit2/webkit2.h>

namespace fxgtk {

void ConfigureForLocalContent(WebKitWebView* view);

}  // namespace fxgtk
