/*
 * Test-probe builds append timestamped lines to the file that VELMORA_PROBE_LOG names; when it is
 * unset, each call returns at once.
 */
#include "framework/gtk/GtkProbe.h"

#if defined(FX_TEST_PROBE)
#include <glib.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

void FxProbeLog(const char* format, ...) {
  // Opened once, at the first call, and kept open.
  static FILE* log = [] {
    const char* path = std::getenv("VELMORA_PROBE_LOG");
    return path ? std::fopen(path, "a") : nullptr;
  }();
  if (log == nullptr) return;
  std::fprintf(log, "%.6f ", static_cast<double>(g_get_monotonic_time()) / 1e6);
  va_list args;
  va_start(args, format);
  std::vfprintf(log, format, args);
  va_end(args);
  std::fputc('\n', log);
  std::fflush(log);
}
#endif
