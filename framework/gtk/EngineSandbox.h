// The web process runs the content's scripts: it is shut in a sandbox that
// shows it the system's libraries and the content folder, read-only, and
// nothing of the learner's own files. The engine builds the sandbox with
// bubblewrap, which needs user namespaces; a system that refuses them
// cannot confine the page, and the program then runs the page unconfined
// and says so on standard error rather than refusing to show the deck.
#pragma once

#include <webkit2/webkit2.h>

namespace fxgtk {

// Starts finding out whether the sandbox can start here; called before the
// engine's context is made, so that the answer is ready when it is.
void PrepareWebProcessSandbox();

// Called on a new context before its first web process starts: the sandbox
// on, or a notice on standard error where it cannot start.
void ConfineWebProcesses(WebKitWebContext* context);

}  // namespace fxgtk
