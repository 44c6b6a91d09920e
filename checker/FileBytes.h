// A whole file's bytes.
#pragma once

#include <string>

bool ReadFileBytes(const std::string& path, std::string& bytes);
