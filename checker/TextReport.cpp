/*
 * Turns a FolderReport into the Japanese text report. It writes a header with the folder, its URL
 * and the start and menu pages, and adds a note when any target's outcome is MenuAnswer. Then come
 * the folder findings, and each page with its encoding, its targets and their outcomes, and its
 * findings. It ends with a tally and the heuristic note. Where and Written render places and
 * targets, and AppendFinding renders one finding with its other places.
 */
#include "checker/TextReport.h"

#include "checker/DisplayName.h"
#include "checker/JapaneseText.h"

namespace {

std::string Where(const std::string& file, int line) {
  const std::string shown = DisplayName(file);
  return line > 0 ? shown + ":" + std::to_string(line) : shown;
}

// How many further places a finding lists before it only counts the rest.
const size_t kPlacesListed = 5;

// The count covers every other place, but at most kPlacesListed are named; with 7 places it says
// 7, names five, and then adds "など".
void AppendFinding(std::string& out, const Finding& finding) {
  out += finding.severity == Severity::Error ? "  誤り " : "  注意 ";
  out += Where(finding.file, finding.line) + "  " + finding.message;
  if (!finding.alsoAt.empty()) {
    out += "（同じ移動先がほかに " + std::to_string(finding.alsoAt.size()) + " か所: ";
    for (size_t i = 0; i < finding.alsoAt.size() && i < kPlacesListed; ++i)
      out += (i > 0 ? "、" : "") + Where(finding.alsoAt[i].file, finding.alsoAt[i].line);
    if (finding.alsoAt.size() > kPlacesListed) out += " など";
    out += "）";
  }
  out += "\n";
}

// True as soon as any target on any page has the MenuAnswer outcome; that alone puts the
// browser-check note in the header.
bool AsksWhetherItRunsHere(const FolderReport& report) {
  for (const PageReport& page : report.pages) {
    for (const TargetReport& target : page.targets)
      if (target.verdict.outcome == Outcome::MenuAnswer) return true;
  }
  return false;
}

// The target as the author wrote it: the element and attribute in markup,
// the statement in script.
std::string Written(const TargetReport& target) {
  // A heuristic target is rebuilt as a statement. An attribute ending in "()" gets the quoted
  // literal inside the parentheses, so "location.replace()" with "a.html" reads
  // location.replace("a.html"). Any other form has the literal after a space.
  if (target.heuristic) {
    const bool call = target.attribute.size() > 2 &&
                      target.attribute.compare(target.attribute.size() - 2, 2, "()") == 0;
    const std::string literal = "\"" + target.value + "\"";
    const std::string statement =
        call ? target.attribute.substr(0, target.attribute.size() - 1) + literal + ")"
             : target.attribute + " " + literal;
    return target.element + " の " + statement + "（推定）";
  }
  // The refresh's delay is not kept in the target, so it is shown as an ellipsis.
  if (target.element == "meta") return "<meta http-equiv=\"refresh\" content=\"…; url=" + target.value + "\">";
  const std::string window = target.window.empty() ? "" : " target=\"" + target.window + "\"";
  return "<" + target.element + " " + target.attribute + "=\"" + target.value + "\"" + window + ">";
}

}  // namespace

std::string FormatTextReport(const FolderReport& report) {
  std::string out;
  out += "velmora-check: " + report.folder + "\n";
  out += "フォルダーの URL: " + report.folderUrl + "\n";
  out += "開始ページ: " + report.startPage + "　メニューページ: " + report.menuPage + "\n";
  if (AsksWhetherItRunsHere(report)) out += "注: " + BrowserCheckNote(report.menuPage) + "\n";

  if (!report.folderFindings.empty()) {
    out += "\n[フォルダー]\n";
    for (const Finding& finding : report.folderFindings) AppendFinding(out, finding);
  }
  for (const PageReport& page : report.pages) {
    out += "\n[" + DisplayName(page.file) + "]";
    // The heading ends with the declared charset, or with the engine's encoding when it was
    // guessed; otherwise it just ends the line.
    if (!page.charset.empty())
      out += "  文字コード: " + page.charset + "\n";
    else if (page.encodingGuessed)
      out += "  文字コード: 宣言なし（Linux 版は " + page.encoding + " として読む）\n";
    else
      out += "\n";
    // First words appear only for a guessed encoding, showing how the program reads the page.
    if (page.encodingGuessed && !page.firstWords.empty())
      out += "  最初の言葉（Linux 版の読み方）: 「" + page.firstWords + "」\n";
    if (page.targets.empty()) out += "  移動先なし\n";
    for (const TargetReport& target : page.targets) {
      out += "  " + Where(target.file, target.line) + "  " + Written(target) + "\n";
      out += "      → " + OutcomeText(target.verdict.outcome, report.menuPage) + "\n";
    }
    for (const Finding& finding : page.findings) AppendFinding(out, finding);
  }

  out += "\nまとめ: ページ " + std::to_string(report.pages.size()) + "、移動先 " +
         std::to_string(report.CountTargets()) + "、誤り " +
         std::to_string(report.CountFindings(Severity::Error)) + "、注意 " +
         std::to_string(report.CountFindings(Severity::Warning)) + "\n";
  out += std::string("注: ") + kHeuristicNote + "\n";
  return out;
}
