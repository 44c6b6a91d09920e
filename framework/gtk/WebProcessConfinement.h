// Asking the engine for its sandbox is no proof that the web process got
// one: the engine falls back to running it unconfined on its own, without a
// word (it did so with a stray /.flatpak-info at the root). So once the web
// process runs, the program looks at it: a confined process has a mount and
// a process-id namespace of its own. One that shares the program's is
// reported as unconfined, on standard error as when the sandbox cannot start.
#pragma once

namespace fxgtk {

// Looks at the program's web process now; called once the first page has
// committed.
void ConfirmWebProcessConfined();

}  // namespace fxgtk
