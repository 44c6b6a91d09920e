/*
 * Wraps raw DC and menu handles in one reused static object per class, so each FromHandle call
 * overwrites the previous result.
 */
#include "framework/core/Dc.h"

#include "framework/core/Menu.h"

CDC* CDC::FromHandle(HDC hDC) {
  if (hDC == nullptr) return nullptr;
  static CDC temporary;
  temporary.m_hDC = hDC;
  return &temporary;
}

CMenu* CMenu::FromHandle(HMENU hMenu) {
  if (hMenu == nullptr) return nullptr;
  static CMenu temporary;
  temporary.m_hMenu = hMenu;
  return &temporary;
}
