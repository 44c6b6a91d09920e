// Dialog windows from the executable's dialog templates, made by the system's
// dialog manager so that dialog keyboard handling, the close request and the
// default button behave exactly as Windows defines them.
#include "framework/core/Backend.h"
#include "framework/core/Dialog.h"
#include "framework/core/resources/ResourceData.h"
#include "framework/win32/Resources.h"
#include "framework/win32/WindowProcedure.h"

namespace {

// What the template says about where the dialog goes, read by the same
// parser that the tests and the GTK back end read templates with. A template
// the parser rejects asks for nothing (the dialog manager will refuse it too).
struct TemplatePlacement {
  DWORD style = 0;
  short x = 0;
  short y = 0;
};

TemplatePlacement ReadPlacement(const void* data, DWORD size) {
  TemplatePlacement p;
  const auto parsed = fx::ParseDialogTemplate(static_cast<const std::uint8_t*>(data), size);
  if (!parsed) return p;
  p.style = parsed->style;
  p.x = parsed->x;
  p.y = parsed->y;
  return p;
}

// A dialog whose template gives no position of its own is centred over its
// owner (over the work area when it has none), unless its initialisation has
// placed it somewhere already.
bool WantsCentring(const TemplatePlacement& p) {
  return p.x == 0 && p.y == 0 && (p.style & (DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN)) == 0;
}

void CentreOverOwner(HWND hDlg) {
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  RECT area = work;
  HWND hOwner = GetWindow(hDlg, GW_OWNER);
  if (hOwner != nullptr && IsWindowVisible(hOwner) && !IsIconic(hOwner)) GetWindowRect(hOwner, &area);

  RECT rc;
  GetWindowRect(hDlg, &rc);
  const int width = rc.right - rc.left;
  const int height = rc.bottom - rc.top;
  int x = (area.left + area.right) / 2 - width / 2;
  int y = (area.top + area.bottom) / 2 - height / 2;
  // Keep it on the screen's work area.
  if (x + width > work.right) x = work.right - width;
  if (y + height > work.bottom) y = work.bottom - height;
  if (x < work.left) x = work.left;
  if (y < work.top) y = work.top;
  SetWindowPos(hDlg, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

struct DialogCreation {
  CDialog* pDialog;
  TemplatePlacement placement;
};

// The dialog manager calls this for every message of the dialog. It handles
// only WM_INITDIALOG, the dialog's first message of its own: the object takes
// over the window there, and from then on every message reaches the object
// through WindowProcedure first; the object's default processing comes back
// here and gets FALSE, so the dialog manager does the rest.
INT_PTR CALLBACK DialogProcedure(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG) return FALSE;
  // The object's own default processing of WM_INITDIALOG passes by here again.
  if (CWnd::FromHandlePermanent(hDlg) != nullptr) return FALSE;

  const auto* creation = reinterpret_cast<const DialogCreation*>(lParam);
  CDialog* pDialog = creation->pDialog;
  pDialog->Attach(hDlg);
  fxwin32::SubclassWindow(hDlg);

  RECT before;
  GetWindowRect(hDlg, &before);
  // The creation record is ours alone; the object gets no initialisation parameter.
  const LRESULT result = FxCallWindowProc(pDialog, hDlg, message, wParam, 0);
  RECT after;
  if (IsWindow(hDlg) && GetWindowRect(hDlg, &after) && EqualRect(&before, &after) &&
      WantsCentring(creation->placement))
    CentreOverOwner(hDlg);
  return result;
}

}  // namespace

HWND FxCreateDialogWindow(CDialog* pDialog, HWND hWndOwner) {
  HINSTANCE hInstance = fxwin32::InstanceHandle();
  HRSRC hResource = FindResourceW(hInstance, MAKEINTRESOURCEW(pDialog->GetTemplateId()),
                                  MAKEINTRESOURCEW(5));  // RT_DIALOG
  if (hResource == nullptr) return nullptr;
  HGLOBAL hTemplate = LoadResource(hInstance, hResource);
  const void* pTemplate = hTemplate != nullptr ? LockResource(hTemplate) : nullptr;
  if (pTemplate == nullptr) return nullptr;

  DialogCreation creation = {pDialog, ReadPlacement(pTemplate, SizeofResource(hInstance, hResource))};
  HWND hDlg = CreateDialogIndirectParamW(hInstance, static_cast<LPCDLGTEMPLATEW>(pTemplate),
                                         hWndOwner, DialogProcedure,
                                         reinterpret_cast<LPARAM>(&creation));
  // A dialog whose initialisation destroyed it is as good as not created.
  if (hDlg == nullptr || pDialog->m_hWnd != hDlg) return nullptr;
  return hDlg;
}
