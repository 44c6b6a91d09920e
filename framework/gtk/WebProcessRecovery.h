// When the engine's web process dies, the view keeps its last pixels and
// nothing on the page answers any more. The view then shows the content
// folder's menu page again, which the navigation rules always allow; a
// flashcard round the dead page had begun is ended first, as the page's end
// signal would end it, so that the window goes back to its earlier state. A
// process that dies again soon after is not going to get better: any box
// still open is closed, the learner is told so in Japanese, and the program
// ends the way its close box ends it.
#pragma once

#include <glib.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "framework/core/BrowserHost.h"
#include "framework/core/Platform.h"

namespace fxgtk {

class WebProcessRecovery {
 public:
  // navigate starts a navigation to a page URL in the program's own form;
  // events is the view's before-navigation hook, which ends flashcard mode.
  WebProcessRecovery(HWND view, FxBrowserEvents& events, std::function<void(const std::wstring&)> navigate);
  ~WebProcessRecovery();

  WebProcessRecovery(const WebProcessRecovery&) = delete;
  WebProcessRecovery& operator=(const WebProcessRecovery&) = delete;

  void WebProcessTerminated(WebKitWebProcessTerminationReason reason);

 private:
  static gboolean GiveUp(gpointer data);
  void EndFlashcardMode();

  HWND m_view;
  FxBrowserEvents& m_events;
  std::function<void(const std::wstring&)> m_navigate;
  bool m_recovered = false;
  gint64 m_lastRecovery = 0;
  bool m_givingUp = false;
  guint m_giveUpSource = 0;
};

}  // namespace fxgtk
