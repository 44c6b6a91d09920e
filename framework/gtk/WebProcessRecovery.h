// When the engine's web process dies, the view keeps its last pixels and
// nothing on the page answers any more. The view's events are told, and the
// application decides what to show instead (browser/ContentRecovery.h). A
// process that dies again soon after is not going to get better: any box
// still open is closed, the learner is told so in Japanese, and the program
// ends the way its close box ends it.
#pragma once

#include <glib.h>
#include <webkit2/webkit2.h>

#include "framework/core/BrowserHost.h"
#include "framework/core/Platform.h"

namespace fxgtk {

class WebProcessRecovery {
 public:
  // events are the view's, told of each death the program recovers from.
  WebProcessRecovery(HWND view, FxBrowserEvents& events);
  ~WebProcessRecovery();

  WebProcessRecovery(const WebProcessRecovery&) = delete;
  WebProcessRecovery& operator=(const WebProcessRecovery&) = delete;

  void WebProcessTerminated(WebKitWebProcessTerminationReason reason);

 private:
  static gboolean GiveUp(gpointer data);

  HWND m_view;
  FxBrowserEvents& m_events;
  bool m_recovered = false;
  gint64 m_lastRecovery = 0;
  bool m_givingUp = false;
  guint m_giveUpSource = 0;
};

}  // namespace fxgtk
