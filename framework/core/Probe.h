// The test probe: test builds (FX_TEST_PROBE) write one line per event of
// interest to the file VELMORA_PROBE_LOG names, so that an end-to-end test can
// see what the program did. In a release program these calls are empty.
//
// One format everywhere, in UTF-8: "<seconds> <event> <fields…>", the seconds
// on a monotonic clock. Every line is appended with one write, so lines from
// re-entered handlers never interleave. Events written by the class library
// itself, whatever the platform:
//   before-navigate cancel=0|1 <url>   every before-navigation event and the
//                                      view's decision, URL as the engine gave it
// The back ends add their own (start-up phases, window states, the engine's
// loads, keys offered to the control, navigations a test asked for).
#pragma once

#include <string>

#if defined(FX_TEST_PROBE)
#  if defined(__GNUC__)
#    define FX_PROBE_FORMAT __attribute__((format(printf, 1, 2)))
#  else
#    define FX_PROBE_FORMAT
#  endif
// Writes one event line, formatted as by printf.
void FxProbeLog(const char* format, ...) FX_PROBE_FORMAT;
// A start-up milestone ("startup NAME"), written the first time only, so that
// the time to the first page can be broken down by phase.
void FxProbeStartupPhase(const char* name);
// text in UTF-8, for a %s field.
std::string FxProbeText(const std::wstring& text);
#else
inline void FxProbeLog(const char*, ...) {}
inline void FxProbeStartupPhase(const char*) {}
inline std::string FxProbeText(const std::wstring&) { return {}; }
#endif
