// velmora-check: tells a deck's author what the program will do with every
// navigation in a content folder, and which of them are mistakes.
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <string>

#include "browser/ContentFolder.h"
#include "browser/SystemErrorText.h"
#include "checker/FolderChecker.h"
#include "checker/JsonReport.h"
#include "checker/TextReport.h"

namespace {

const int kExitClean = 0;
const int kExitAuthorErrors = 1;
const int kExitCannotCheck = 2;

struct CommandLine {
  bool json = false;
  bool help = false;
  std::string folder;  // empty: the working directory, as the program itself uses
};

const char kUsage[] =
    "使い方: velmora-check [--json] [フォルダー]\n"
    "  コンテンツのフォルダー（省略すると作業フォルダー）の各ページについて、\n"
    "  リンクなどの移動先をプログラムがどう扱うかと、作り手の誤りを報告します。\n"
    "  --json   ツール向けに JSON で出力する\n"
    "終了コード: 0 誤りなし、1 誤りあり、2 フォルダーを読めない（または引数の誤り）\n";

// false with error set when the arguments make no sense.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine& commandLine, std::string& error) {
  bool optionsEnded = false;
  bool haveFolder = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && argument == "--json") {
      commandLine.json = true;
    } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
      commandLine.help = true;
    } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
      error = "知らないオプションです: " + argument;
      return false;
    } else if (haveFolder) {
      error = "フォルダーは一つだけ指定してください: " + argument;
      return false;
    } else {
      commandLine.folder = argument;
      haveFolder = true;
    }
  }
  return true;
}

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
              << SystemErrorText(errno) << "\n";
    return kExitCannotCheck;
  }
  int folderError = 0;
  const std::optional<FolderReport> report = CheckFolder(GetContentFolder().str(), folderError);
  if (!report) {
    std::cerr << "velmora-check: フォルダーを読めません: " << SystemErrorText(folderError) << "\n";
    return kExitCannotCheck;
  }
  std::cout << (commandLine.json ? FormatJsonReport(*report) : FormatTextReport(*report));
  return report->CountFindings(Severity::Error) > 0 ? kExitAuthorErrors : kExitClean;
}
