// The program writes nothing on the learner's machine, but the libraries
// under it make files as they run: the engine a folder of sandbox details
// for each process it confines, the media framework its plugin registry,
// and, with no session bus, D-Bus starts a bus daemon that outlives the
// program and notes its address under ~/.dbus. Before anything of GTK
// starts, the program points each of these at a private folder of its
// own, or away from the home folder, and at exit, or when a signal ends it,
// it takes away what its run made there.
#pragma once

namespace fxgtk {

// Called first thing, before GTK starts; registers the clean-up at exit and
// on SIGTERM, SIGINT and SIGHUP.
void KeepRunFilesPrivate();

}  // namespace fxgtk
