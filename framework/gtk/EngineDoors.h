// The engine's doors: every way a page could reach past the navigation rules,
// the learner's files or the desktop, each with the file that closes it.
//
//   navigations       every top-level and frame navigation passes the
//                     view's before-navigation hook (the rules) .......... Browser.cpp
//   new windows       window.open, target="_blank", Shift+click: none .... Browser.cpp
//   key commands      the engine's back, forward and reload keys end at
//                     the navigation hook, its print key at the print
//                     door; it has no zoom or find keys .................. Browser.cpp
//   context menu      reading items only (copy, select all) .............. ContextMenuTrim.cpp
//   print             refused, no dialog ................................. Browser.cpp
//   downloads         refused before a file is chosen .................... EngineDoors.cpp
//   file input        <input type="file"> opens no chooser ............... EngineDoors.cpp
//   full screen       requestFullscreen() refused by the engine .......... EngineDoors.cpp
//   website data      kept in memory only (an ephemeral context) ......... EngineContext.cpp
//   the web process   a bubblewrap sandbox that sees the deck folder
//                     read-only and none of the learner's files .......... EngineSandbox.cpp
//                     checked once it runs ............................... WebProcessConfinement.cpp
//                     (unconfined, said on standard error, where it cannot
//                     be: no user namespaces, a stray /.flatpak-info, a
//                     deck the engine puts in no sandbox)
//   devices, FIFOs    a deck page that is not a plain file is never
//                     opened; it is explained in its frame ............... WebProcessPages.cpp
//   file: loads       subresources are read by the network process, which
//                     the sandbox does not confine: still open to any file
//                     the learner can read (a script, a style sheet, an
//                     image or a frame by absolute file: URL)
//   files left        the engine's sandbox details, the media registry, a
//                     D-Bus daemon for the display: none left ............ RunFiles.cpp
#pragma once

#include <webkit2/webkit2.h>

namespace fxgtk {

// Refuses the context's downloads.
void CloseContextDoors(WebKitWebContext* context);

// Refuses the view's file chooser and full screen: the page gets the
// engine's ordinary refusal, and no dialog or full-screen window appears.
void CloseEngineDoors(WebKitWebView* view);

}  // namespace fxgtk
