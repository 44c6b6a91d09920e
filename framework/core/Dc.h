// Device contexts: what handlers draw with.
#pragma once

#include "framework/core/Platform.h"

class CWnd;

class CDC {
 public:
  HDC m_hDC = nullptr;

  CDC() = default;
  explicit CDC(HDC hDC) : m_hDC(hDC) {}
  virtual ~CDC() = default;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  HDC GetSafeHdc() const { return m_hDC; }
  // A temporary object for hDC, valid until the next call (null for null).
  static CDC* FromHandle(HDC hDC);

  int SetBkMode(int nBkMode);
  BOOL DrawIcon(int x, int y, HICON hIcon);
};

// The device context of a WM_PAINT handler: begins painting on construction and
// ends it on destruction.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;

 private:
  CWnd* m_pWnd;
  void* m_pPaint;  // the back end's paint record
};
