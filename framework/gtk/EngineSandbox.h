// The web process runs the content's scripts: it is shut in a sandbox that
// shows it the system's libraries and nothing of the learner's own files,
// the deck included (the program serves the deck itself). The engine builds
// the sandbox with bubblewrap, which needs user namespaces. Where it cannot
// confine the page (no user namespaces, a stray /.flatpak-info that sends
// the engine another way) the program runs the page unconfined and says so
// on standard error, rather than refusing to show the deck.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace fxgtk {

// Starts finding out whether the sandbox can start here, in a process that
// inherits the environment as it is then; called before the engine's context
// is made, so that the answer is ready when it is. Later calls do nothing.
void PrepareWebProcessSandbox();

// The same at the program's start, once the environment is final, where the
// program runs on two processors or fewer; elsewhere nothing (the check
// starts with the engine's context).
void PrepareWebProcessSandboxBesideGtkStart();

// Called on a new context before its first web process starts: the sandbox
// on, or a notice on standard error where it cannot be.
void ConfineWebProcesses(WebKitWebContext* context);

// True when the sandbox was asked for (WebProcessConfinement.h checks that
// it took).
bool WebProcessesAskedConfined();

// The notice that the page runs unconfined, and why, on standard error.
void ReportUnconfined(const std::string& reason);

}  // namespace fxgtk
