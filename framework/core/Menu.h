// CMenu: a window menu, as far as the program edits one.
#pragma once

#include "framework/core/Platform.h"

class CMenu {
 public:
  HMENU m_hMenu = nullptr;

  // A temporary object for hMenu, valid until the next call (null for null).
  static CMenu* FromHandle(HMENU hMenu);
  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
};
