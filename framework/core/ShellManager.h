// CShellManager: the process-wide shell helper that dialogs may use for shell
// items. The program only creates and deletes it; it holds nothing.
#pragma once

#include "framework/core/Object.h"

class CShellManager : public CObject {
 public:
  CShellManager();
  ~CShellManager() override;
};

CShellManager* AfxGetShellManager();
