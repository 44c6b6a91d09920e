// What checking one page needs to know about the folder around it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "checker/FolderListing.h"
#include "checker/Report.h"
#include "checker/ScriptScan.h"

struct FolderContext {
  std::wstring contentFolder;  // as the program sees it, for the rule function
  std::string folderPath;      // the same, for reading files
  std::string folderUrl;       // the folder's file: URL, as the program's rules see it, ending in '/'
  std::string menuPage;
  FolderListing listing;
  std::set<std::string> frameNames;  // every frame and iframe name in the folder

  // A script file linked from many pages is read and scanned once for each
  // encoding and set of forwarding functions it is used with.
  struct ScriptFile {
    std::string text;  // UTF-8
    std::set<std::string> forwarders;
    std::map<std::set<std::string>, std::vector<ScriptLiteral>> literals;
  };
  std::map<std::string, ScriptFile> scripts;  // by path and encoding

  // Each refusal found so far, by its kind and the URL refused: later links
  // to the same URL are added to it as further places.
  struct FindingAt {
    PageReport* page;
    size_t index;  // in page->findings
  };
  std::map<std::pair<FindingKind, std::string>, FindingAt> refusals;
};
