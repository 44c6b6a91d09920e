#include "framework/core/View.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
  ON_MESSAGE(WM_INITIALUPDATE, CView::OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::CView() = default;
CView::~CView() = default;

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM) {
  OnInitialUpdate();
  return 0;
}

void CView::OnInitialUpdate() {
  Invalidate(TRUE);
  UpdateWindow();
}

// Views are created on the heap and owned by their window.
void CView::PostNcDestroy() { delete this; }
