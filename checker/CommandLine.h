// velmora-check [--json] [FOLDER]
#pragma once

#include <string>

struct CommandLine {
  bool json = false;
  bool help = false;
  std::string folder;  // empty: the working directory, as the program itself uses
};

// false with error set when the arguments make no sense.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine& commandLine, std::string& error);

extern const char kUsage[];
