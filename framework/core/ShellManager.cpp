/*
 * The first CShellManager constructed becomes the one AfxGetShellManager returns until it is
 * destroyed; later instances never replace it.
 */
#include "framework/core/ShellManager.h"

namespace {
CShellManager* g_pShellManager = nullptr;
}

CShellManager::CShellManager() {
  if (g_pShellManager == nullptr) g_pShellManager = this;
}

CShellManager::~CShellManager() {
  if (g_pShellManager == this) g_pShellManager = nullptr;
}

CShellManager* AfxGetShellManager() { return g_pShellManager; }
