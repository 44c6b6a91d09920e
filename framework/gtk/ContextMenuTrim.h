// The page's context menu keeps only what reads the page: Copy and Select
// All. The engine's other items are doors around the navigation rules
// (Back, Forward, Reload, Open Link…), write files (Download, Save), or show
// what a learner has no use for (media controls, Inspect). Reload, say, shows
// the menu page again in the middle of flashcard study, and the window then
// stays maximized when study ends.
#pragma once

#include <webkit2/webkit2.h>

namespace fxgtk {

// Removes every item but the reading ones, and offers Select All wherever the
// menu opens; true when any item is left.
bool TrimToReadingItems(WebKitContextMenu* menu);

// The items the menu is about to show, for the test probe.
void ProbeLogContextMenu(WebKitContextMenu* menu);

}  // namespace fxgtk
