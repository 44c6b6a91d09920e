// The string table the program's string code relies on, as a console program
// without one provides it. The working directory comes from the Linux back
// end's own GetCurrentDirectoryW (framework/gtk/CurrentDirectory.cpp).
#include <string>

#include "framework/core/String.h"

bool FxLoadResourceString(UINT, std::wstring&) { return false; }
