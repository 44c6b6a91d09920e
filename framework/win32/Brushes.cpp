// Brushes for dialog backgrounds.
#include "framework/core/Backend.h"
#include "framework/core/Dc.h"
#include "framework/core/DialogEx.h"

HBRUSH FxCreateSolidBrush(COLORREF color) { return ::CreateSolidBrush(color); }

void FxDeleteBrush(HBRUSH hBrush) { ::DeleteObject(hBrush); }

BOOL FxFillRect(CDC* pDC, const RECT& rect, HBRUSH hBrush) {
  // Yields FALSE without drawing when there is no DC; otherwise it yields TRUE exactly when
  // FillRect succeeds.
  return pDC != nullptr && ::FillRect(pDC->GetSafeHdc(), &rect, hBrush) != 0;
}
