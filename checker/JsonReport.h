// The report for tools (--json).
#pragma once

#include <string>

#include "checker/Report.h"

std::string FormatJsonReport(const FolderReport& report);
