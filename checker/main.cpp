// velmora-check: tells a deck's author what the program will do with every
// navigation in a content folder, and which of them are mistakes.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "browser/ContentFolder.h"
#include "checker/CommandLine.h"
#include "checker/FolderChecker.h"
#include "checker/JsonReport.h"
#include "checker/TextReport.h"

namespace {
const int kExitClean = 0;
const int kExitAuthorErrors = 1;
const int kExitCannotCheck = 2;
}  // namespace

int main(int argc, char** argv) {
  CommandLine commandLine;
  std::string error;
  if (!ParseCommandLine(argc, argv, commandLine, error)) {
    std::cerr << "velmora-check: " << error << "\n" << kUsage;
    return kExitCannotCheck;
  }
  if (commandLine.help) {
    std::cout << kUsage;
    return kExitClean;
  }
  // The program takes its working directory as the content folder; starting
  // from the same place gives the same folder name, links resolved.
  if (!commandLine.folder.empty() && chdir(commandLine.folder.c_str()) != 0) {
    std::cerr << "velmora-check: フォルダー「" << commandLine.folder << "」を開けません: "
              << std::strerror(errno) << "\n";
    return kExitCannotCheck;
  }
  const std::optional<FolderReport> report = CheckFolder(GetContentFolder().str());
  if (!report) {
    std::cerr << "velmora-check: フォルダーを読めません\n";
    return kExitCannotCheck;
  }
  std::cout << (commandLine.json ? FormatJsonReport(*report) : FormatTextReport(*report));
  return report->CountFindings(Severity::Error) > 0 ? kExitAuthorErrors : kExitClean;
}
