// Device contexts on Windows GDI.
#include "framework/core/Dc.h"
#include "framework/core/Wnd.h"

int CDC::SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }

// BeginPaint fills the PAINTSTRUCT, which is kept untyped on the heap; the destructor hands that
// same one to EndPaint before freeing it.
CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd), m_pPaint(new PAINTSTRUCT()) {
  m_hDC = ::BeginPaint(m_pWnd->m_hWnd, static_cast<PAINTSTRUCT*>(m_pPaint));
}

CPaintDC::~CPaintDC() {
  auto* paint = static_cast<PAINTSTRUCT*>(m_pPaint);
  ::EndPaint(m_pWnd->m_hWnd, paint);
  delete paint;
}
