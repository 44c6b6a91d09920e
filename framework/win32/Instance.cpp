#include "framework/win32/Instance.h"

namespace {
HINSTANCE g_hInstance = nullptr;
}

HINSTANCE FxGetInstanceHandle() {
  // Before the entry point has run (static constructors), the module handle
  // is still the executable's own.
  return g_hInstance != nullptr ? g_hInstance : GetModuleHandleW(nullptr);
}

void FxSetInstanceHandle(HINSTANCE hInstance) { g_hInstance = hInstance; }
