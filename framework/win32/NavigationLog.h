// Test builds only (FX_TEST_PROBE): one line per before-navigation event,
// appended to the file the environment variable VELMORA_NAVIGATION_LOG names,
// so an end-to-end test can see what reached the hook and what it decided.
#pragma once

#include <string>

void FxNavigationLogAppend(const std::wstring& url, bool cancelled);
