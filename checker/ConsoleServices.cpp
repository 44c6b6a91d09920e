// The string table the program's string code relies on, as a console program
// without one provides it. The working directory comes from the class
// library's core (framework/core/CurrentDirectory.cpp), as in the program.
#include <string>

#include "framework/core/String.h"

bool FxLoadResourceString(UINT, std::wstring&) { return false; }
