/*
 * Defines CStatic's run-time class record, with CWnd as its base.
 */
#include "framework/core/Static.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)
