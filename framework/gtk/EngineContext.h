// The engine's context for the content: what all its views share. The
// program writes nothing on the learner's machine, so neither may the
// engine: website data (cache, storage, HSTS) lives in memory only.
#pragma once

#include <webkit2/webkit2.h>

namespace fxgtk {

// What the engine's processes need in the environment, set before the
// program starts a thread of its own: setenv is not safe while another
// thread reads the environment.
void SetEngineEnvironment();

// A new context, its web processes confined and carrying the program's
// extension, its doors closed; owned by the caller.
WebKitWebContext* NewContentContext();

}  // namespace fxgtk
