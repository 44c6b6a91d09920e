// The engine context the content view runs in. The program writes nothing on
// the learner's machine, so neither may the engine: website data (cache,
// storage, HSTS) lives in memory only, and downloads are refused.
#pragma once

#include <webkit2/webkit2.h>

namespace fxgtk {

// A new context, owned by the caller (one reference).
WebKitWebContext* NewContentContext();

}  // namespace fxgtk
