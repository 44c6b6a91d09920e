#include "framework/gtk/Probe.h"

#include "framework/core/Backend.h"

#if defined(FX_TEST_PROBE)
#include <glib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// When the process was started, on the clock the log uses: the kernel keeps
// the start time in clock ticks since boot.
double ExecTimeOnMonotonicClock() {
  std::FILE* stat = std::fopen("/proc/self/stat", "r");
  if (stat == nullptr) return 0;
  char text[1024] = {};
  const size_t length = std::fread(text, 1, sizeof(text) - 1, stat);
  std::fclose(stat);
  text[length] = '\0';
  // The fields after the command name, which may itself hold spaces.
  const char* p = std::strrchr(text, ')');
  if (p == nullptr) return 0;
  unsigned long long startTicks = 0;
  if (std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu",
                  &startTicks) != 1)
    return 0;
  timespec boot = {}, monotonic = {};
  clock_gettime(CLOCK_BOOTTIME, &boot);
  clock_gettime(CLOCK_MONOTONIC, &monotonic);
  const double sinceStart = boot.tv_sec + boot.tv_nsec / 1e9 -
                            static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
  return monotonic.tv_sec + monotonic.tv_nsec / 1e9 - sinceStart;
}

}  // namespace

void FxAppendProbeLine(const std::string& line) {
  static FILE* log = [] {
    const char* path = std::getenv("VELMORA_PROBE_LOG");
    return path ? std::fopen(path, "a") : nullptr;
  }();
  if (log == nullptr) return;
  std::fprintf(log, "%.6f %s\n", static_cast<double>(g_get_monotonic_time()) / 1e6, line.c_str());
  std::fflush(log);
}

namespace fxgtk {

void ProbeProcessStart() { FxProbeLog("startup exec %.6f", ExecTimeOnMonotonicClock()); }

}  // namespace fxgtk
#endif
