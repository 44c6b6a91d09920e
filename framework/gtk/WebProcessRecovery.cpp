#include "framework/gtk/WebProcessRecovery.h"

#include "framework/core/Probe.h"
#include "framework/core/Wnd.h"
#include "framework/gtk/ModalBoxes.h"
#include "framework/gtk/WindowRecord.h"

namespace fxgtk {

namespace {

// A second death within this time of the first recovery ends the program.
constexpr gint64 kRepeatedDeathMicroseconds = 30 * G_USEC_PER_SEC;
constexpr wchar_t kGiveUpMessage[] =
    L"ページを表示する機能が続けて停止したため、プログラムを終了します。\n"
    L"もう一度起動してください。";

}  // namespace

WebProcessRecovery::WebProcessRecovery(HWND view, FxBrowserEvents& events) : m_view(view), m_events(events) {}

WebProcessRecovery::~WebProcessRecovery() {
  if (m_giveUpSource != 0) g_source_remove(m_giveUpSource);
}

void WebProcessRecovery::WebProcessTerminated(WebKitWebProcessTerminationReason reason) {
  FxProbeLog("web-process-terminated reason=%d", static_cast<int>(reason));
  // The program ended the process itself.
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API || m_givingUp) return;
  const gint64 now = g_get_monotonic_time();
  if (m_recovered && now - m_lastRecovery < kRepeatedDeathMicroseconds) {
    // The message box runs its own loop: not inside the engine's signal.
    m_givingUp = true;
    m_giveUpSource = g_idle_add(GiveUp, this);
    return;
  }
  m_recovered = true;
  m_lastRecovery = now;
  FxProbeLog("web-process-recovery");
  // What to show instead is the application's to decide.
  m_events.BrowserContentProcessTerminated();
}

gboolean WebProcessRecovery::GiveUp(gpointer data) {
  auto* self = static_cast<WebProcessRecovery*>(data);
  self->m_giveUpSource = 0;
  // The view, and this object with it, may be gone once the box has closed:
  // nothing of it is used after the box.
  const HWND top = TopLevelOf(self->m_view);
  if (!IsLiveWindow(top)) return G_SOURCE_REMOVE;
  // An open question or About box would keep the program running after the
  // message: end them, and explain once their loops have returned.
  if (EndModalBoxes(top)) {
    self->m_giveUpSource = g_idle_add(GiveUp, self);
    return G_SOURCE_REMOVE;
  }
  FxProbeLog("web-process-give-up");
  // Titled like the window whose content is gone.
  const std::wstring caption = top->text;
  CWnd::FromHandle(top)->MessageBox(kGiveUpMessage, caption.c_str(), MB_OK | MB_ICONERROR);
  if (IsLiveWindow(top)) Send(top, WM_SYSCOMMAND, SC_CLOSE, 0);
  return G_SOURCE_REMOVE;
}

}  // namespace fxgtk
