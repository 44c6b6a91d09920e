/*
 * Gives a dialog a solid background colour. SetBackgroundColor replaces the owned brush; the erase
 * handler fills the client area with it, and the control-colour handler hands it to static
 * controls. Without a brush both handlers defer to CDialog, and the destructor deletes the last
 * brush.
 */
#include "framework/core/DialogEx.h"

#include "framework/core/Backend.h"

#include "framework/core/Dc.h"

IMPLEMENT_DYNAMIC(CDialogEx, CDialog)

BEGIN_MESSAGE_MAP(CDialogEx, CDialog)
  ON_WM_ERASEBKGND()
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CDialogEx::CDialogEx(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

CDialogEx::~CDialogEx() {
  if (m_brBackground != nullptr) FxDeleteBrush(m_brBackground);
}

void CDialogEx::SetBackgroundColor(COLORREF color, BOOL bRepaint) {
  // The old brush is deleted before a new one is made, so repeated calls do not leak brushes.
  if (m_brBackground != nullptr) FxDeleteBrush(m_brBackground);
  m_brBackground = FxCreateSolidBrush(color);
  if (bRepaint && m_hWnd != nullptr) {
    Invalidate();
    UpdateWindow();
  }
}

BOOL CDialogEx::OnEraseBkgnd(CDC* pDC) {
  if (m_brBackground == nullptr) return CDialog::OnEraseBkgnd(pDC);
  RECT rect;
  GetClientRect(&rect);
  FxFillRect(pDC, rect, m_brBackground);
  return TRUE;
}

HBRUSH CDialogEx::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  if (m_brBackground != nullptr && nCtlColor == CTLCOLOR_STATIC) {
    // Static text sits on the dialog's colour; with visual styles the brush
    // paints it, without them the control draws no background at all.
    pDC->SetBkMode(TRANSPARENT);
    return FxVisualStylesActive() ? m_brBackground
                                  : static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
  }
  return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}
