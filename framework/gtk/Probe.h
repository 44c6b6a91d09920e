// The GTK back end's part of the test probe (framework/core/Probe.h): the log
// file, and the moment the process was started, on the log's clock.
#pragma once

#include "framework/core/Probe.h"

namespace fxgtk {
#if defined(FX_TEST_PROBE)
// Writes "startup exec <seconds>": when the kernel started the process, which
// is before any code of the program ran.
void ProbeProcessStart();
#else
inline void ProbeProcessStart() {}
#endif
}  // namespace fxgtk
