// The application object: prepares the platform and runs the main window.
#pragma once

#include "framework/core/Framework.h"

class CVelmoraApp : public CWinApp {
 public:
  CVelmoraApp();
  ~CVelmoraApp() override;

  BOOL InitInstance() override;

  DECLARE_MESSAGE_MAP()
};

extern CVelmoraApp theApp;
