// The test probe's log file (test builds only; see framework/core/Probe.h).
#include <windows.h>

#include <cstdio>
#include <string>

#include "framework/core/Backend.h"

namespace {

const wchar_t kProbeLogVariable[] = L"VELMORA_PROBE_LOG";

double MonotonicSeconds() {
  LARGE_INTEGER frequency = {}, now = {};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return frequency.QuadPart ? static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart) : 0;
}

}  // namespace

void FxAppendProbeLine(const std::string& line) {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetEnvironmentVariableW(kProbeLogVariable, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;

  char seconds[32];
  std::snprintf(seconds, sizeof(seconds), "%.6f ", MonotonicSeconds());
  const std::string text = seconds + line + "\n";
  // Opened for each line, with sharing, so that a test can read the file
  // while the program runs and a line is never split.
  HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}
