/*
 * Walks the arguments once, left to right, filling the CommandLine; options are recognised only
 * until a "--", after which every argument is taken as the folder.
 */
#include "checker/CommandLine.h"

const char kUsage[] =
    "使い方: velmora-check [--json] [フォルダー]\n"
    "  コンテンツのフォルダー（省略すると作業フォルダー）の各ページについて、\n"
    "  リンクなどの移動先をプログラムがどう扱うかと、作り手の誤りを報告します。\n"
    "  --json   ツール向けに JSON で出力する\n"
    "終了コード: 0 誤りなし、1 誤りあり、2 フォルダーを読めない（または引数の誤り）\n";

// Fields no argument names keep whatever values commandLine already held; "--help" does not stop
// the walk, so a later bad argument still fails.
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
