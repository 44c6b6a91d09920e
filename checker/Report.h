// What the checker found in a content folder, ready to be written out.
#pragma once

#include <string>
#include <vector>

#include "checker/NavigationVerdict.h"
#include "checker/PageFacts.h"

enum class Severity { Error, Warning };

// The kinds of findings, each a fixed name in the --json output.
enum class FindingKind {
  MissingStartPage,
  MissingMenuPage,
  SignalNameInFileName,
  MissingTarget,
  RefusedPageLink,
  RefusedAnchor,
  NoCharset,
  UnclearEncoding,  // a warning: an undeclared page whose bytes fit no Japanese encoding
  NoXuaCompatible,
  UnreadablePage,
  RefusedExternalLink,  // a warning: leaving the folder may be meant, but nothing happens
  NewWindowLink,        // a warning: the program opens no second window
  UncertainEncoding,    // a warning: too little text to tell the encodings apart
  DeclaredEncodingMismatch,  // a warning: the bytes fit another encoding than the declared one
};

// Where something is written: a file relative to the folder, and its line.
struct Place {
  std::string file;
  int line = 0;
};

struct Finding {
  Severity severity = Severity::Error;
  FindingKind kind = FindingKind::MissingTarget;
  std::string file;  // relative to the folder
  int line = 0;      // 0: the finding is about the whole file or folder
  std::string message;
  // The same finding about the same target elsewhere in the deck: a refused
  // page linked from many places is one mistake, stated once.
  std::vector<Place> alsoAt;
};

struct TargetReport {
  std::string file;  // where the target is written: the page or a script it links
  int line = 0;
  std::string element;    // "a", "iframe", "meta", "script"…
  std::string attribute;  // "href", "src", "location.href =", "onclick"…
  std::string value;      // as written
  std::string window;     // the target attribute, when there is one
  std::string url;        // as the engine shows it
  std::string programUrl; // as the program's rules see it (a deck page's file: URL)
  bool heuristic = false; // found by the script scan
  Verdict verdict;
};

struct PageReport {
  std::string file;
  std::string url;
  std::string charset;   // declared; empty when none
  std::string encoding;  // what the program's engine reads the page in ("Shift_JIS")
  bool encodingGuessed = false;  // the program's guess, for want of a declaration
  std::string firstWords;        // the page's first words as the program reads them
  std::vector<EncodingReading> otherReadings;  // other encodings the words read as well in
  std::vector<TargetReport> targets;
  std::vector<Finding> findings;
};

struct FolderReport {
  std::string folder;     // as the program sees it
  std::string folderUrl;  // the URL the engine shows the folder's pages under, ending in '/'
  std::string startPage;
  std::string menuPage;
  std::vector<Finding> folderFindings;
  std::vector<PageReport> pages;

  int CountTargets() const;
  int CountFindings(Severity severity) const;
};

const char* KindName(FindingKind kind);
const char* OutcomeName(Outcome outcome);
