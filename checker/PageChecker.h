// One page's navigation targets, their verdicts and the author errors in it.
#pragma once

#include <string>

#include "checker/FolderContext.h"
#include "checker/PageFacts.h"
#include "checker/Report.h"

// Fills page.targets and page.findings from the page's facts; page.file and
// page.url are set by the caller.
void CheckPage(const PageFacts& facts, FolderContext& folder, PageReport& page);
