// CCmdTarget and static message maps.
//
// A class declares its map with DECLARE_MESSAGE_MAP() and defines it between
// BEGIN_MESSAGE_MAP(Class, Base) and END_MESSAGE_MAP(). Each entry binds a
// message (or a command id) to a member handler with the handler's usual
// signature; the entry's thunk unpacks wParam and lParam for it. Maps chain to
// the base class's, so a message unhandled by a class reaches its base.
#pragma once

#include "framework/core/Object.h"

class CCmdTarget;

struct FxMessageMapEntry {
  UINT nMessage;      // WM_... ; WM_COMMAND entries carry the command id
  UINT nLastMessage;  // last message of a range (the same as nMessage for one message)
  UINT nID;           // command id for WM_COMMAND entries, otherwise 0
  LRESULT (*pfnThunk)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);
};

struct FxMessageMap {
  const FxMessageMap* (*pfnGetBaseMap)();
  const FxMessageMapEntry* lpEntries;  // ends with an entry whose thunk is null
};

#define DECLARE_MESSAGE_MAP()                       \
 protected:                                         \
  static const FxMessageMap* GetThisMessageMap();   \
  const FxMessageMap* GetMessageMap() const override; \
                                                    \
 public:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                  \
  const FxMessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const FxMessageMap* theClass::GetThisMessageMap() {                           \
    typedef theClass ThisClass;                                                 \
    typedef baseClass TheBaseClass;                                             \
    static_assert(sizeof(ThisClass) > 0, "complete class");                    \
    static const FxMessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                              \
  { 0, 0, 0, nullptr }                                                 \
  }                                                                    \
  ;                                                                    \
  static const FxMessageMap messageMap = {&TheBaseClass::GetThisMessageMap, entries}; \
  return &messageMap;                                                  \
  }

// An entry whose handler takes the target as ThisClass.
#define FX_MAP_ENTRY(msg, last, id, body)                                           \
  {msg, last, id, [](CCmdTarget* target_, WPARAM wParam_, LPARAM lParam_) -> LRESULT { \
     ThisClass* self_ = static_cast<ThisClass*>(target_);                          \
     (void)self_; (void)wParam_; (void)lParam_;                                    \
     body                                                                          \
   }},

#define ON_COMMAND(id, memberFxn) \
  FX_MAP_ENTRY(WM_COMMAND, WM_COMMAND, static_cast<UINT>(id), (self_->*(&memberFxn))(); return 0;)

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  // Offers a command to this object's message map; TRUE when a handler took it.
  virtual BOOL OnCmdMsg(UINT nID);

 protected:
  static const FxMessageMap* GetThisMessageMap();
  virtual const FxMessageMap* GetMessageMap() const;

  // The first entry for the message (and command id) in this object's map chain.
  const FxMessageMapEntry* FindMessageEntry(UINT nMessage, UINT nID) const;
};
