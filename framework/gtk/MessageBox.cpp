// Message boxes on GTK: a modal GTK dialog over the owner's top-level window,
// with the buttons and icon the type asks for and the labels a Japanese user
// expects. Only the types the program uses are offered: OK, and Yes/No.
#include "framework/core/Probe.h"
#include "framework/core/WinApp.h"
#include "framework/core/Wnd.h"
#include "framework/gtk/ModalBoxes.h"
#include "framework/gtk/Text.h"
#include "framework/gtk/WindowRecord.h"

namespace {

const char kYesLabel[] = "はい(_Y)";
const char kNoLabel[] = "いいえ(_N)";
const char kOkLabel[] = "OK";

const char* IconNameFor(UINT nType) {
  switch (nType & 0xF0) {
    case MB_ICONERROR:
      return "dialog-error";
    case MB_ICONQUESTION:
      return "dialog-question";
    case MB_ICONWARNING:
      return "dialog-warning";
    case MB_ICONINFORMATION:
      return "dialog-information";
    default:
      return nullptr;
  }
}

GtkMessageType MessageTypeFor(UINT nType) {
  switch (nType & 0xF0) {
    case MB_ICONERROR:
      return GTK_MESSAGE_ERROR;
    case MB_ICONQUESTION:
      return GTK_MESSAGE_QUESTION;
    case MB_ICONWARNING:
      return GTK_MESSAGE_WARNING;
    case MB_ICONINFORMATION:
      return GTK_MESSAGE_INFO;
    default:
      return GTK_MESSAGE_OTHER;
  }
}

}  // namespace

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
  HWND top = fxgtk::TopLevelOf(m_hWnd);
  GtkWindow* parent = fxgtk::IsLiveWindow(top) ? GTK_WINDOW(top->window) : nullptr;
  // Without a caption of its own the box is titled with the application's name.
  CString caption = lpszCaption ? CString(lpszCaption)
                                : (AfxGetApp() ? AfxGetApp()->m_strAppName : CString());

  GtkWidget* dialog = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, MessageTypeFor(nType),
                                             GTK_BUTTONS_NONE, "%s", fxgtk::ToUtf8(lpszText).c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), fxgtk::ToUtf8(caption).c_str());
  // GTK no longer draws a message type's icon by itself; the box shows it as
  // Windows does.
  if (const char* iconName = IconNameFor(nType)) {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GtkWidget* image = gtk_image_new_from_icon_name(iconName, GTK_ICON_SIZE_DIALOG);
    gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(dialog), image);
    gtk_widget_show(image);
    G_GNUC_END_IGNORE_DEPRECATIONS
  }
  // The escape key and the close box answer the way out: No, or OK.
  int escapeAnswer = IDOK;
  if ((nType & 0xF) == MB_YESNO) {
    gtk_dialog_add_button(GTK_DIALOG(dialog), kYesLabel, IDYES);
    gtk_dialog_add_button(GTK_DIALOG(dialog), kNoLabel, IDNO);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog),
                                    (nType & MB_DEFBUTTON2) ? IDNO : IDYES);
    escapeAnswer = IDNO;
  } else {
    gtk_dialog_add_button(GTK_DIALOG(dialog), kOkLabel, IDOK);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), IDOK);
  }
  if (fxgtk::IsLiveWindow(top)) {
    gtk_widget_realize(dialog);
    GtkRequisition size;
    gtk_widget_get_preferred_size(dialog, nullptr, &size);
    fxgtk::CentreOverOwner(GTK_WINDOW(dialog), top, size.width, size.height);
  }
  FxProbeLog("messagebox-open %s", fxgtk::ToUtf8(lpszText).c_str());
  int response = GTK_RESPONSE_NONE;
  {
    const fxgtk::ModalBoxScope running(GTK_DIALOG(dialog));
    response = gtk_dialog_run(GTK_DIALOG(dialog));
  }
  gtk_widget_destroy(dialog);
  const int answer = response > 0 ? response : escapeAnswer;
  FxProbeLog("messagebox-answer %d", answer);
  return answer;
}
