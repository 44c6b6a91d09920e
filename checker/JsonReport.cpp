/*
 * Turns a FolderReport into the JSON document written for tools. FormatJsonReport writes the
 * folder's names, the two fixed notes and a summary of counts. It then writes the folder-wide
 * findings, followed by one object per page with its encoding facts, targets and findings.
 * WriteTarget and WriteFinding give each target and finding the same shape wherever it appears.
 * Keys are written even when a value is missing, and null stands in for an absent line, charset or
 * rule.
 */
#include "checker/JsonReport.h"

#include "checker/JapaneseText.h"
#include "checker/JsonWriter.h"

namespace {

// These stable English names let tools avoid matching the Japanese RuleText; the empty string is
// only for a value outside the listed cases.
const char* RuleName(NavigationRule rule) {
  switch (rule) {
    case NavigationRule::BrowserCheck: return "browser-check";
    case NavigationRule::FlashcardStart: return "flashcard-start";
    case NavigationRule::FlashcardEnd: return "flashcard-end";
    case NavigationRule::Exit: return "exit";
    case NavigationRule::Opening: return "opening";
    case NavigationRule::Menu: return "menu";
    case NavigationRule::Refuse: return "refuse";
  }
  return "";
}

void WriteFinding(JsonWriter& json, const Finding& finding) {
  json.BeginObject();
  json.Key("severity");
  // Anything that is not Error is written as "warning".
  json.String(finding.severity == Severity::Error ? "error" : "warning");
  json.Key("kind");
  json.String(KindName(finding.kind));
  json.Key("file");
  json.String(finding.file);
  json.Key("line");
  // A line of 0 or less means the finding belongs to no line, such as a missing start page, and is
  // written as null; places in alsoAt always carry their line as a number.
  if (finding.line > 0) json.Number(finding.line);
  else json.Null();
  json.Key("message");
  json.String(finding.message);
  json.Key("alsoAt");
  json.BeginArray();
  for (const Place& place : finding.alsoAt) {
    json.BeginObject();
    json.Key("file");
    json.String(place.file);
    json.Key("line");
    json.Number(place.line);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

void WriteTarget(JsonWriter& json, const TargetReport& target, const std::string& menuPage) {
  json.BeginObject();
  json.Key("file");
  json.String(target.file);
  json.Key("line");
  json.Number(target.line);
  json.Key("element");
  json.String(target.element);
  json.Key("attribute");
  json.String(target.attribute);
  json.Key("value");
  json.String(target.value);
  json.Key("window");
  json.String(target.window);
  json.Key("url");
  json.String(target.url);
  json.Key("heuristic");
  json.Bool(target.heuristic);
  // A javascript: URL and a new-window request never reach the rules.
  const bool ruled =
      target.verdict.outcome != Outcome::RunsScript && target.verdict.outcome != Outcome::NewWindow;
  json.Key("rule");
  // For those two outcomes rule is null, while action and description still name the outcome.
  if (ruled) json.String(RuleName(target.verdict.rule));
  else json.Null();
  json.Key("action");
  json.String(OutcomeName(target.verdict.outcome));
  json.Key("description");
  // The description is the Japanese text of the same outcome that action names, with the menu
  // page's name filled in.
  json.String(OutcomeText(target.verdict.outcome, menuPage));
  json.EndObject();
}

}  // namespace

std::string FormatJsonReport(const FolderReport& report) {
  JsonWriter json;
  json.BeginObject();
  json.Key("folder");
  json.String(report.folder);
  json.Key("folderUrl");
  json.String(report.folderUrl);
  json.Key("startPage");
  json.String(report.startPage);
  json.Key("menuPage");
  json.String(report.menuPage);
  json.Key("heuristicNote");
  // Both notes are repeated in every report so that a reader of the JSON alone sees the scan's
  // limits and what a browser check means.
  json.String(kHeuristicNote);
  json.Key("browserCheckNote");
  json.String(BrowserCheckNote(report.menuPage));

  json.Key("summary");
  json.BeginObject();
  json.Key("pages");
  // report.pages holds every page file CheckFolder found, unreadable ones included, so they all
  // count here.
  json.Number(static_cast<long long>(report.pages.size()));
  json.Key("targets");
  json.Number(report.CountTargets());
  json.Key("errors");
  json.Number(report.CountFindings(Severity::Error));
  json.Key("warnings");
  json.Number(report.CountFindings(Severity::Warning));
  json.EndObject();

  json.Key("folderFindings");
  json.BeginArray();
  for (const Finding& finding : report.folderFindings) WriteFinding(json, finding);
  json.EndArray();

  json.Key("pages");
  json.BeginArray();
  for (const PageReport& page : report.pages) {
    json.BeginObject();
    json.Key("file");
    json.String(page.file);
    json.Key("url");
    json.String(page.url);
    json.Key("charset");
    // An empty charset is written as null rather than as an empty string.
    if (page.charset.empty()) json.Null();
    else json.String(page.charset);
    // What the program's engine reads the page in, and whether that is the
    // program's guess for a page that declares nothing.
    json.Key("encoding");
    json.String(page.encoding);
    json.Key("encodingGuessed");
    json.Bool(page.encodingGuessed);
    // The page's first words as the program reads them, and where the guess
    // is uncertain, as each other encoding that fits just as well reads them.
    json.Key("firstWords");
    json.String(page.firstWords);
    json.Key("otherReadings");
    json.BeginArray();
    for (const EncodingReading& reading : page.otherReadings) {
      json.BeginObject();
      json.Key("encoding");
      json.String(reading.label);
      json.Key("firstWords");
      json.String(reading.firstWords);
      json.EndObject();
    }
    json.EndArray();
    json.Key("targets");
    json.BeginArray();
    // Each target is given the report's menu page so that its description can name it.
    for (const TargetReport& target : page.targets) WriteTarget(json, target, report.menuPage);
    json.EndArray();
    json.Key("findings");
    json.BeginArray();
    for (const Finding& finding : page.findings) WriteFinding(json, finding);
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  // A trailing newline ends the document as a whole line.
  return json.Text() + "\n";
}
