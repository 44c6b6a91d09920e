// The window menu on GTK. The window manager's own menu cannot be extended by
// a program, so the window keeps its menu items here for the back end to offer.
#include "framework/core/Menu.h"
#include "framework/core/Wnd.h"
#include "framework/gtk/Menus.h"
#include "framework/gtk/WindowRecord.h"

using namespace fxgtk;

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const {
  if (!IsLiveWindow(m_hWnd) || !m_hWnd->topLevel || !(m_hWnd->style & WS_SYSMENU)) return nullptr;
  if (bRevert) {
    delete m_hWnd->systemMenu;
    m_hWnd->systemMenu = nullptr;
    return nullptr;
  }
  if (m_hWnd->systemMenu == nullptr) m_hWnd->systemMenu = new HMENU__;
  return CMenu::FromHandle(m_hWnd->systemMenu);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  if (m_hMenu == nullptr) return FALSE;
  HMENU__::Item item;
  item.separator = (nFlags & MF_SEPARATOR) != 0;
  item.command = static_cast<UINT>(nIDNewItem);
  if (lpszNewItem != nullptr) item.text = lpszNewItem;
  m_hMenu->items.push_back(item);
  return TRUE;
}
