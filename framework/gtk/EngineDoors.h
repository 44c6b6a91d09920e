// The engine's doors: every way a page could reach past the navigation rules,
// the learner's files or the desktop, and the file that closes it.
//
//   navigation policy   every top-level and frame navigation passes the
//                       view's before-navigation hook ........ Browser.cpp
//   new windows         window.open, target="_blank" ........ Browser.cpp
//   downloads           refused before a file is chosen ...... EngineContext.cpp
//   website data        kept in memory only (ephemeral) ...... EngineContext.cpp
//   context menu        reading items only ................... ContextMenuTrim.cpp
//   print               refused, no dialog ................... Browser.cpp
//   file chooser        <input type="file"> refused .......... EngineDoors.cpp
//   fullscreen          requestFullscreen() refused .......... EngineDoors.cpp
//   sandbox             web process confined by bubblewrap ... EngineSandbox.cpp
//                       (unconfined, said on stderr, where
//                       bubblewrap cannot make namespaces)
//   crash recovery      menu page again, flashcard mode ended  WebProcessRecovery.cpp
//   modal boxes         ended when the program gives up ...... ModalBoxes.cpp
//   unreadable pages    explained in Japanese, never blocking  UnreadablePage.cpp
//                       in the frame that asked for them ..... WebProcessPages.cpp
//   charset             a page without one read as it reads .. PageCharset.cpp
#pragma once

#include <webkit2/webkit2.h>

namespace fxgtk {

// Refuses the view's file chooser and fullscreen requests: the page gets the
// engine's ordinary refusal, and no dialog or full-screen window appears.
void CloseEngineDoors(WebKitWebView* view);

}  // namespace fxgtk
