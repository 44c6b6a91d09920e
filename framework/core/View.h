// CView: a child window that shows something and belongs to itself: the object
// deletes itself once its window is gone.
#pragma once

#include "framework/core/Wnd.h"

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)

 public:
  CView();
  ~CView() override;

  virtual void OnInitialUpdate();

 protected:
  void PostNcDestroy() override;
  afx_msg LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()
};
