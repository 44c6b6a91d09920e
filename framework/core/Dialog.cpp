/*
 * Runs dialogs modally. DoModal picks an owner and disables it, creates the window, runs the back
 * end's modal loop and destroys the window; EndDialog records the result and wakes that loop. The
 * map routes WM_INITDIALOG, OK and Cancel to virtual handlers, which move data through
 * DoDataExchange via UpdateData.
 */
#include "framework/core/Dialog.h"

#include "framework/core/Backend.h"

#include "framework/core/WinApp.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_MESSAGE(WM_INITDIALOG, CDialog::HandleInitDialog)
  ON_COMMAND(IDOK, CDialog::OnOkCommand)
  ON_COMMAND(IDCANCEL, CDialog::OnCancelCommand)
END_MESSAGE_MAP()

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  // The control is subclassed only while it is unbound, so the repeated exchanges from every
  // UpdateData call bind it just once.
  if (rControl.m_hWnd == nullptr) rControl.SubclassDlgItem(static_cast<UINT>(nIDC), pDX->m_pDlgWnd);
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() = default;

INT_PTR CDialog::DoModal() {
  // Without a parent of its own a dialog is owned by the application's main
  // window, when that window exists and is not the dialog itself.
  CWnd* pOwner = m_pParentWnd;
  if (pOwner == nullptr) {
    CWnd* pMain = AfxGetMainWnd();
    if (pMain != this && pMain != nullptr && pMain->m_hWnd != nullptr) pOwner = pMain;
  }
  HWND hWndOwner = pOwner ? pOwner->m_hWnd : nullptr;

  // EnableWindow returns FALSE when the window was enabled before, so ownerWasEnabled is true only
  // when this call disabled it, and only then is the owner re-enabled.
  const bool ownerWasEnabled = hWndOwner != nullptr && pOwner->EnableWindow(FALSE) == FALSE;
  m_nModalResult = -1;
  m_bContinueModal = true;
  if (FxCreateDialogWindow(this, hWndOwner) != nullptr) {
    // If EndDialog already ran before the loop could start, m_bContinueModal is false here and the
    // loop is skipped.
    if (m_bContinueModal) FxRunModalLoop(this);
    // Enable the owner before the dialog goes, so the platform activates the owner.
    if (ownerWasEnabled) pOwner->EnableWindow(TRUE);
    if (m_hWnd != nullptr) DestroyWindow();
  } else if (ownerWasEnabled) {
    pOwner->EnableWindow(TRUE);
  }
  m_bContinueModal = false;
  return m_nModalResult;
}

void CDialog::EndDialog(int nResult) {
  m_nModalResult = nResult;
  if (m_bContinueModal) {
    m_bContinueModal = false;
    FxWakeModalLoop(this);
  }
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  DoDataExchange(&dx);
  return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}
