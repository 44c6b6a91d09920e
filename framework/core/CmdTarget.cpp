/*
 * Resolves a message or command id to an entry in the object's message-map chain, starting from
 * the most derived map and following each base map. CCmdTarget's own map is empty and has no base,
 * so every chain ends there.
 */
#include "framework/core/CmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {
const FxMessageMapEntry kNoEntries[] = {{0, 0, 0, nullptr}};
const FxMessageMap kCmdTargetMap = {nullptr, kNoEntries};
}  // namespace

const FxMessageMap* CCmdTarget::GetThisMessageMap() { return &kCmdTargetMap; }

const FxMessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const FxMessageMapEntry* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nID) const {
  for (const FxMessageMap* map = GetMessageMap(); map != nullptr;
       map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const FxMessageMapEntry* e = map->lpEntries; e->pfnThunk != nullptr; ++e) {
      if (nMessage < e->nMessage || nMessage > e->nLastMessage) continue;
      // A WM_COMMAND entry's range alone is not enough: its id must also equal nID, so an IDOK
      // entry never catches IDCANCEL.
      if (nMessage == WM_COMMAND && e->nID != nID) continue;
      return e;
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID) {
  const FxMessageMapEntry* e = FindMessageEntry(WM_COMMAND, nID);
  if (e == nullptr) return FALSE;
  e->pfnThunk(this, 0, 0);
  return TRUE;
}
