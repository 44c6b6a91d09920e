// The modal boxes running at the moment: dialogs in the class library's modal
// loop and message boxes. A program that gives up (its page engine keeps
// dying) ends them all, so that no question keeps it running once it has
// said it will end.
#pragma once

#include <gtk/gtk.h>

#include "framework/core/Platform.h"

class CDialog;

namespace fxgtk {

// Registers a box for as long as its modal loop runs.
class ModalBoxScope {
 public:
  explicit ModalBoxScope(CDialog* dialog);
  explicit ModalBoxScope(GtkDialog* messageBox);
  ~ModalBoxScope();

  ModalBoxScope(const ModalBoxScope&) = delete;
  ModalBoxScope& operator=(const ModalBoxScope&) = delete;

 private:
  CDialog* m_dialog = nullptr;
  GtkDialog* m_messageBox = nullptr;
};

// Ends every running box but the window keep's own loop, each with its way
// out (Cancel, No, OK), as if the learner had closed it. True when any box
// was running: their loops return once the current handler has returned.
bool EndModalBoxes(HWND keep);

}  // namespace fxgtk
