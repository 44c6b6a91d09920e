// CStatic: a static control.
#pragma once

#include "framework/core/Wnd.h"

class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)
};
