// The test probe: a line per event of interest, appended to the file named by
// VELMORA_PROBE_LOG. Compiled in only for test builds; in the release program
// these calls are empty.
#pragma once

#if defined(FX_TEST_PROBE)
void FxProbeLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A start-up milestone ("startup NAME"), logged the first time only, so the
// benchmark can break the time to the first page down by phase.
void FxProbeStartupPhase(const char* name);
#else
inline void FxProbeLog(const char*, ...) {}
inline void FxProbeStartupPhase(const char*) {}
#endif
