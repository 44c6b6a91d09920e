// The report for people: Japanese, grouped by page.
#pragma once

#include <string>

#include "checker/Report.h"

std::string FormatTextReport(const FolderReport& report);
