/*
 * Builds a window's menu from its style, its minimized and maximized state and the program's
 * appended system-menu items, and shows it as a GTK pop-up or as a WebKit context submenu. Both
 * paths take their rows from Entries and tie each item to a heap-held Choice of window and
 * command; choosing one sends WM_SYSCOMMAND through SendChoice.
 */
#include "framework/gtk/WindowMenu.h"

#include <string>
#include <vector>

#include "framework/core/Probe.h"
#include "framework/gtk/Menus.h"
#include "framework/gtk/Text.h"
#include "framework/gtk/WindowRecord.h"

namespace fxgtk {

namespace {

// One row of the menu; a separator row carries command 0, an empty label and is never enabled.
struct MenuEntry {
  bool separator;
  UINT command;
  std::string label;  // with a GTK mnemonic
  bool enabled;
};

// "(&A)" marks an access key on Windows; GTK marks it with "_".
std::string ToMnemonic(const std::wstring& text) {
  // A doubled ampersand becomes a literal one, a single one becomes GTK's underscore, and an
  // underscore is doubled so GTK shows it instead of taking it as a mnemonic: "Save && &Quit_2"
  // becomes "Save & _Quit__2".
  std::string label = ToUtf8(text);
  std::string out;
  for (size_t i = 0; i < label.size(); ++i) {
    if (label[i] == '&' && i + 1 < label.size() && label[i + 1] == '&') {
      out += '&';
      ++i;
    } else if (label[i] == '&') {
      out += '_';
    } else if (label[i] == '_') {
      out += "__";
    } else {
      out += label[i];
    }
  }
  return out;
}

std::vector<MenuEntry> Entries(HWND h) {
  // A minimized window counts as not maximized, as IsZoomed reports it, so a minimized maximized
  // window offers Move and Maximize again.
  const bool zoomed = h->zoomed && !h->iconic;
  std::vector<MenuEntry> entries = {
      {false, SC_RESTORE, "元のサイズに戻す(_R)", zoomed || h->iconic},
      {false, SC_MOVE, "移動(_M)", !zoomed},
      {false, SC_SIZE, "サイズ変更(_S)", (h->style & WS_THICKFRAME) != 0 && !zoomed},
      {false, SC_MINIMIZE, "最小化(_N)", (h->style & WS_MINIMIZEBOX) != 0 && !h->iconic},
      {false, SC_MAXIMIZE, "最大化(_X)", (h->style & WS_MAXIMIZEBOX) != 0 && !zoomed},
      {true, 0, "", false},
      {false, SC_CLOSE, "閉じる(_C)    Alt+F4", true},
  };
  // The program's appended items come after the built-in ones and are all offered enabled.
  if (h->systemMenu != nullptr) {
    for (const HMENU__::Item& item : h->systemMenu->items)
      entries.push_back({item.separator, item.command, ToMnemonic(item.text), true});
  }
  return entries;
}

struct Choice {
  HWND window;
  UINT command;
};

// The menu can outlive its window or find it disabled, so the command is dropped for a window that
// is gone or disabled.
void SendChoice(HWND h, UINT command) {
  if (!IsLiveWindow(h) || !h->enabled) return;
  FxProbeLog("window-menu command=0x%04x", command);
  Send(h, WM_SYSCOMMAND, command, 0);
}

void OnMenuItemActivate(GtkMenuItem*, gpointer data) {
  const Choice* choice = static_cast<const Choice*>(data);
  SendChoice(choice->window, choice->command);
}

void OnActionActivate(GSimpleAction*, GVariant*, gpointer data) {
  const Choice* choice = static_cast<const Choice*>(data);
  SendChoice(choice->window, choice->command);
}

// Runs when the signal connection goes away, so each Choice lives as long as its item or action.
void FreeChoice(gpointer data, GClosure*) { delete static_cast<Choice*>(data); }

}  // namespace

void PopUpWindowMenu(HWND h, const GdkEvent* trigger) {
  if (!IsLiveWindow(h) || !h->topLevel) return;
  GtkWidget* menu = gtk_menu_new();
  for (const MenuEntry& entry : Entries(h)) {
    FxProbeLog("window-menu item command=0x%04x enabled=%d %s", entry.command, entry.enabled ? 1 : 0,
               entry.separator ? "-" : entry.label.c_str());
    GtkWidget* item = entry.separator ? gtk_separator_menu_item_new()
                                      : gtk_menu_item_new_with_mnemonic(entry.label.c_str());
    if (!entry.separator) {
      gtk_widget_set_sensitive(item, entry.enabled);
      g_signal_connect_data(item, "activate", G_CALLBACK(OnMenuItemActivate),
                            new Choice{h, entry.command}, FreeChoice, GConnectFlags(0));
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
  }
  gtk_widget_show_all(menu);
  gtk_menu_attach_to_widget(GTK_MENU(menu), h->window, nullptr);
  // The menu is destroyed when it closes.
  g_signal_connect(menu, "deactivate", G_CALLBACK(+[](GtkMenuShell* shell, gpointer) {
                     // The destroy waits for an idle moment instead of running inside the
                     // deactivate emission, while the menu is still finishing its own handling.
                     g_idle_add([](gpointer m) -> gboolean {
                       gtk_widget_destroy(GTK_WIDGET(m));
                       return G_SOURCE_REMOVE;
                     }, shell);
                   }), nullptr);
  FxProbeLog("window-menu open");
  // Where the window's menu lives on Windows: the top-left corner of the client area.
  GdkRectangle corner = {0, 0, 1, 1};
  // A 1×1 rectangle at the client area's origin, with north-west gravity on both sides, puts the
  // menu's top-left corner on that point; the trigger event is the key or click that opened it.
  gtk_menu_popup_at_rect(GTK_MENU(menu), gtk_widget_get_window(h->client), &corner,
                         GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST, trigger);
}

bool AppendWindowMenu(HWND h, WebKitContextMenu* contextMenu) {
  if (!IsLiveWindow(h) || !h->topLevel) return false;
  WebKitContextMenu* submenu = webkit_context_menu_new();
  for (const MenuEntry& entry : Entries(h)) {
    if (entry.separator) {
      webkit_context_menu_append(submenu, webkit_context_menu_item_new_separator());
      continue;
    }
    // The engine finds a menu item's action by its name: one name per
    // command, or every item would run (and be greyed like) the last one.
    const std::string name = "window-command-" + std::to_string(entry.command);
    GSimpleAction* action = g_simple_action_new(name.c_str(), nullptr);
    g_simple_action_set_enabled(action, entry.enabled);
    g_signal_connect_data(action, "activate", G_CALLBACK(OnActionActivate),
                          new Choice{h, entry.command}, FreeChoice, GConnectFlags(0));
    webkit_context_menu_append(submenu, webkit_context_menu_item_new_from_gaction(
                                            G_ACTION(action), entry.label.c_str(), nullptr));
    // The menu item holds the action from here on; this drops only the reference
    // g_simple_action_new gave.
    g_object_unref(action);
  }
  // The separator goes in only when the page's menu already has items, so the submenu never sits
  // under an empty gap.
  if (webkit_context_menu_get_n_items(contextMenu) > 0)
    webkit_context_menu_append(contextMenu, webkit_context_menu_item_new_separator());
  webkit_context_menu_append(contextMenu,
                             webkit_context_menu_item_new_with_submenu("ウィンドウ(_W)", submenu));
  return true;
}

}  // namespace fxgtk
