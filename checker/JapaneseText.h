// The report's words for what the program does, in the program's language.
#pragma once

#include <string>

#include "checker/NavigationVerdict.h"

// What a rule stands for ("フラッシュカードモード開始の合図…").
std::string RuleText(NavigationRule rule, const std::string& menuPage);

// What the content's question whether it runs in its own program is, and
// how the program answers it: said once in a report, in plain words.
std::string BrowserCheckNote(const std::string& menuPage);

// What the program does with a navigation ("読み込む", "拒否…").
std::string OutcomeText(Outcome outcome, const std::string& menuPage);

// What every report says about the script scan, so that no reader takes its
// silence for proof.
extern const char kHeuristicNote[];
