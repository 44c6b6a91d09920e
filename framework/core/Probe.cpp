#include "framework/core/Probe.h"

#if defined(FX_TEST_PROBE)
#include <cstdarg>
#include <cstdio>
#include <set>

#include "framework/core/Backend.h"
#include "framework/core/Utf8.h"

void FxProbeLog(const char* format, ...) {
  // Some run-times answer a buffer too small with -1 rather than the length
  // needed: grow until the line fits either way.
  std::string line(256, '\0');
  for (;;) {
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(&line[0], line.size(), format, args);
    va_end(args);
    if (length >= 0 && static_cast<size_t>(length) < line.size()) {
      line.resize(static_cast<size_t>(length));
      break;
    }
    line.resize(length >= 0 ? static_cast<size_t>(length) + 1 : line.size() * 2);
  }
  FxAppendProbeLine(line);
}

void FxProbeStartupPhase(const char* name) {
  static std::set<std::string> logged;
  if (logged.insert(name).second) FxProbeLog("startup %s", name);
}

std::string FxProbeText(const std::wstring& text) { return fx::ToUtf8(text); }
#endif
