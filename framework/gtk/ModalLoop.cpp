// The modal loop on GTK: the main context runs until the dialog ends, and
// EndDialog wakes it so that the loop looks again.
#include <gtk/gtk.h>

#include "framework/core/Backend.h"
#include "framework/core/Dialog.h"
#include "framework/gtk/ModalBoxes.h"
#include "framework/gtk/WindowRecord.h"

using fxgtk::IsLiveWindow;

void FxRunModalLoop(CDialog* pDialog) {
  HWND h = pDialog->m_hWnd;
  if (IsLiveWindow(h) && !gtk_widget_get_visible(h->window)) {
    h->style |= WS_VISIBLE;
    gtk_widget_show(h->window);
  }
  const fxgtk::ModalBoxScope running(pDialog);
  while (pDialog->ContinueModal()) g_main_context_iteration(nullptr, TRUE);
}

void FxWakeModalLoop(CDialog*) { g_main_context_wakeup(nullptr); }
