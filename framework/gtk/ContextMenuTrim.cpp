/*
 * Cuts WebKit's page context menu down to Copy and Select All, adds Select All where the engine
 * left it out, and logs the menu's items for the test probe. TrimToReadingItems records what the
 * engine offered, then removes and appends. ProbeLogContextMenu only reads the menu and names each
 * item it finds.
 */
#include "framework/gtk/ContextMenuTrim.h"

#include <string>
#include <vector>

#include "framework/core/Probe.h"

namespace fxgtk {

namespace {

bool IsReadingItem(WebKitContextMenuItem* item) {
  switch (webkit_context_menu_item_get_stock_action(item)) {
    case WEBKIT_CONTEXT_MENU_ACTION_COPY:
    case WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool TrimToReadingItems(WebKitContextMenu* menu) {
  std::vector<WebKitContextMenuItem*> unwanted;
  std::string offered;
  bool hasSelectAll = false;
  for (GList* node = webkit_context_menu_get_items(menu); node != nullptr; node = node->next) {
    auto* item = static_cast<WebKitContextMenuItem*>(node->data);
    // The stock action numbers are recorded before any removal, so the log names every item the
    // engine offered, including those about to go.
    offered += ' ' + std::to_string(webkit_context_menu_item_get_stock_action(item));
    if (!IsReadingItem(item)) unwanted.push_back(item);
    if (webkit_context_menu_item_get_stock_action(item) == WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL)
      hasSelectAll = true;
  }
  // Unwanted items are removed only after the walk, so the list being walked never loses nodes
  // while it is read.
  for (WebKitContextMenuItem* item : unwanted) webkit_context_menu_remove(menu, item);
  // The engine offers Select All only in text fields; the learner may want
  // the whole page's text anywhere.
  if (!hasSelectAll) {
    webkit_context_menu_append(
        menu, webkit_context_menu_item_new_from_stock_action(WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL));
  }
  FxProbeLog("context-menu offered%s", offered.c_str());
  // For example, Back, Reload and Copy end as Copy and Select All, giving true.
  return webkit_context_menu_get_n_items(menu) > 0;
}

void ProbeLogContextMenu(WebKitContextMenu* menu) {
  std::string items;
  for (GList* node = webkit_context_menu_get_items(menu); node != nullptr; node = node->next) {
    auto* item = static_cast<WebKitContextMenuItem*>(node->data);
    switch (webkit_context_menu_item_get_stock_action(item)) {
      case WEBKIT_CONTEXT_MENU_ACTION_COPY:
        items += " copy";
        break;
      case WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL:
        items += " select-all";
        break;
      default:
        // Separators and submenus have no stock action of their own, so they are told apart here;
        // any other item is logged by its action number.
        if (webkit_context_menu_item_is_separator(item)) {
          items += " -";
          break;
        }
        if (webkit_context_menu_item_get_submenu(item) != nullptr) {
          items += " submenu";
          break;
        }
        items += ' ' + std::to_string(webkit_context_menu_item_get_stock_action(item));
        break;
    }
  }
  FxProbeLog("context-menu shows%s", items.c_str());
}

}  // namespace fxgtk
