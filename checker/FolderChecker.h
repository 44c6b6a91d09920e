// Checks a content folder as the program sees it when started there.
#pragma once

#include <optional>
#include <string>

#include "checker/Report.h"

// contentFolder is the folder exactly as the program reads its working
// directory. Nothing when the folder cannot be read, with error the errno
// that tells why.
std::optional<FolderReport> CheckFolder(const std::wstring& contentFolder, int& error);
