/*
 * Summarizes a folder's report and gives the names under which finding kinds and outcomes appear.
 * Target counts sum every page's targets. Finding counts cover both folder-level and page-level
 * findings of one severity. The name functions map each enumerator to a lowercase hyphenated
 * string.
 */
#include "checker/Report.h"

int FolderReport::CountTargets() const {
  int count = 0;
  for (const PageReport& page : pages) count += static_cast<int>(page.targets.size());
  return count;
}

int FolderReport::CountFindings(Severity severity) const {
  int count = 0;
  // The comparison adds one for each finding of the asked severity.
  for (const Finding& f : folderFindings) count += f.severity == severity;
  for (const PageReport& page : pages) {
    for (const Finding& f : page.findings) count += f.severity == severity;
  }
  return count;
}

const char* KindName(FindingKind kind) {
  switch (kind) {
    case FindingKind::MissingStartPage: return "missing-start-page";
    case FindingKind::MissingMenuPage: return "missing-menu-page";
    case FindingKind::SignalNameInFileName: return "signal-name-in-file-name";
    case FindingKind::MissingTarget: return "missing-target";
    case FindingKind::RefusedPageLink: return "refused-page-link";
    case FindingKind::RefusedAnchor: return "refused-anchor";
    case FindingKind::NoCharset: return "no-charset";
    case FindingKind::UnclearEncoding: return "unclear-encoding";
    case FindingKind::NoXuaCompatible: return "no-x-ua-compatible";
    case FindingKind::UnreadablePage: return "unreadable-page";
    case FindingKind::RefusedExternalLink: return "refused-external-link";
    case FindingKind::NewWindowLink: return "new-window-link";
    case FindingKind::UncertainEncoding: return "uncertain-encoding";
    case FindingKind::DeclaredEncodingMismatch: return "declared-encoding-mismatch";
  }
  // This is reached only for a value outside the listed enumerators, such as an integer cast to
  // FindingKind.
  return "";
}

const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Load: return "load";
    case Outcome::Refuse: return "refuse";
    case Outcome::RefuseReopen: return "refuse-start-page-again";
    case Outcome::MenuAnswer: return "answer-with-menu-page";
    case Outcome::FlashcardStart: return "start-flashcard-mode";
    case Outcome::FlashcardEnd: return "end-flashcard-mode";
    case Outcome::ExitPrompt: return "ask-to-exit";
    case Outcome::NewWindow: return "refuse-new-window";
    case Outcome::RunsScript: return "run-script";
  }
  // This is reached only for a value outside the listed enumerators.
  return "";
}
