#include "framework/gtk/ModalBoxes.h"

#include <algorithm>
#include <vector>

#include "framework/core/Dialog.h"
#include "framework/core/Probe.h"

namespace fxgtk {

namespace {

struct RunningBox {
  CDialog* dialog;
  GtkDialog* messageBox;
};

// Innermost last. Boxes nest on the one user-interface thread.
std::vector<RunningBox>& RunningBoxes() {
  static std::vector<RunningBox> boxes;
  return boxes;
}

void Forget(CDialog* dialog, GtkDialog* messageBox) {
  auto& boxes = RunningBoxes();
  boxes.erase(std::remove_if(boxes.begin(), boxes.end(),
                             [&](const RunningBox& b) { return b.dialog == dialog && b.messageBox == messageBox; }),
              boxes.end());
}

}  // namespace

ModalBoxScope::ModalBoxScope(CDialog* dialog) : m_dialog(dialog) { RunningBoxes().push_back({dialog, nullptr}); }

ModalBoxScope::ModalBoxScope(GtkDialog* messageBox) : m_messageBox(messageBox) {
  RunningBoxes().push_back({nullptr, messageBox});
}

ModalBoxScope::~ModalBoxScope() { Forget(m_dialog, m_messageBox); }

bool EndModalBoxes(HWND keep) {
  // Ending a box can run code that changes the list: work on a copy.
  const std::vector<RunningBox> boxes = RunningBoxes();
  bool ended = false;
  for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) {
    if (it->dialog != nullptr && it->dialog->m_hWnd != keep && it->dialog->ContinueModal()) {
      FxProbeLog("modal-box ended dialog");
      it->dialog->EndDialog(IDCANCEL);
      ended = true;
    } else if (it->messageBox != nullptr) {
      // A box closed by its close box answers with its way out.
      FxProbeLog("modal-box ended message");
      gtk_widget_hide(GTK_WIDGET(it->messageBox));
      gtk_dialog_response(it->messageBox, GTK_RESPONSE_DELETE_EVENT);
      ended = true;
    }
  }
  return ended;
}

}  // namespace fxgtk
