// The executable's module handle, as the entry point received it: where the
// back end finds the program's resources and registers its window classes.
#pragma once

#include "framework/core/Platform.h"

namespace fxwin32 {

HINSTANCE InstanceHandle();
void SetInstanceHandle(HINSTANCE hInstance);

}  // namespace fxwin32
