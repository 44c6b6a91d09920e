// File-system names as the program shows them to the learner. A name is
// bytes, and a subfolder unpacked from a Windows archive may be named in
// Shift_JIS: printed as it is, such a name would make the report no longer
// UTF-8.
#pragma once

#include <string>

// The name as the program displays it (the platform library's display name:
// bytes that are not UTF-8 shown as U+FFFD).
std::string DisplayName(const std::string& fileSystemName);

// Whether text is valid UTF-8 throughout.
bool IsValidUtf8(const std::string& text);
