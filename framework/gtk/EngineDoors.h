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
//   the web process   a bubblewrap sandbox that sees none of the
//                     learner's files, the deck's included ............... EngineSandbox.cpp
//                     checked once it runs ............................... WebProcessConfinement.cpp
//                     (unconfined, said on standard error, where it cannot
//                     be: no user namespaces, a stray /.flatpak-info)
//   page files        the deck served by the program itself, under an
//                     origin of its own (velmora://deck/); how a page
//                     reaches the engine, step by step: deck/DeckScheme.h . deck/DeckScheme.cpp
//   file: loads       none leaves the web process (scripts, style sheets,
//                     images, frames, navigations): one inside the deck
//                     is served as above, any other refused .............. deck/WebProcessExtension.cpp
//   outside the deck  symbolic links, "..", /proc/self/cwd resolved as
//                     the file system does, then refused ................. deck/PageFile.cpp
//   devices, FIFOs    only regular files are opened, never waiting ....... deck/PageFile.cpp
//   unshowable pages  explained in Japanese in the frame that asked ...... deck/PageExplanation.cpp
//   charset           each page's own, in its own response ............... deck/PageCharset.cpp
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
