#include "framework/core/Probe.h"

#if defined(FX_TEST_PROBE)
#include <cstdarg>
#include <cstdio>
#include <set>

#include "framework/core/Backend.h"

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

std::string FxProbeText(const std::wstring& text) {
  std::string utf8;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned long c = static_cast<unsigned long>(text[i]);
    // A UTF-16 pair (where wchar_t is 16 bits wide) is one code point.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
      const unsigned long low = static_cast<unsigned long>(text[i + 1]);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      utf8 += static_cast<char>(0xE0 | (c >> 12));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      utf8 += static_cast<char>(0xF0 | (c >> 18));
      utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}
#endif
