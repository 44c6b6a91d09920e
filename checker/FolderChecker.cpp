#include "checker/FolderChecker.h"

#include <glib.h>

#include <map>

#include "browser/ContentFolder.h"
#include "browser/DeckAddress.h"
#include "browser/FileUri.h"
#include "browser/SystemErrorText.h"
#include "checker/EngineUrl.h"
#include "checker/FolderContext.h"
#include "checker/JapaneseText.h"
#include "checker/PageChecker.h"
#include "checker/PageParser.h"
#include "framework/core/FileSystemName.h"
#include "framework/core/Utf8.h"

namespace {

// The folder's file: URL: the start page's URL as the program builds it at
// start-up, less the page's name. Every page the deck reaches lies below it,
// whatever the folder's name holds; the engine is shown the same pages under
// the deck's own origin (browser/DeckAddress.h).
std::string FolderUrl(const std::wstring& contentFolder) {
  const std::string startUrl =
      ToEngineUri(BuildPageUrl(CString(contentFolder), kStartPage).str());
  return startUrl.substr(0, startUrl.rfind('/') + 1);
}

void CheckRequiredPages(FolderReport& report, const FolderListing& listing) {
  if (listing.entries.count(report.startPage) == 0) {
    report.folderFindings.push_back(
        {Severity::Error, FindingKind::MissingStartPage, report.startPage, 0,
         "開始ページ " + report.startPage + " がありません。プログラムは起動するとまずこのページを開きます。", {}});
  }
  if (listing.entries.count(report.menuPage) == 0) {
    report.folderFindings.push_back(
        {Severity::Error, FindingKind::MissingMenuPage, report.menuPage, 0,
         "メニューページ " + report.menuPage +
             " がありません。ページが専用プログラムかどうかを問い合わせると、プログラムはこのページを表示して答えます。", {}});
  }
}

// A file whose name holds a signal page's name without being that page is
// never shown: every navigation to it is taken as the signal. Whether it is
// shown is the rule function's answer for the file's own URL (the menu page
// in a subfolder loads like the menu page itself).
void CheckSignalNames(FolderReport& report, const FolderContext& folder,
                      std::map<std::string, PageReport*>& pagesByFile) {
  for (const std::string& file : folder.listing.files) {
    const std::string relativeUrl = EncodeUrlPath(file);
    const Verdict verdict = JudgeNavigation(folder.folderUrl + relativeUrl, folder.contentFolder);
    if (verdict.outcome == Outcome::Load) continue;
    const std::string signal = SignalPageIn(folder.folderUrl, relativeUrl, folder.contentFolder);
    if (signal.empty() || signal == relativeUrl) continue;
    Finding finding{Severity::Error, FindingKind::SignalNameInFileName, file, 0,
                    "ファイル名に「" + signal + "」が含まれているため、このファイルへの移動は" +
                        RuleText(verdict.rule, folder.menuPage) +
                        "として扱われ、このファイルは表示されません。",
                    {}};
    auto page = pagesByFile.find(file);
    if (page != pagesByFile.end())
      page->second->findings.push_back(finding);
    else
      report.folderFindings.push_back(finding);
  }
}

}  // namespace

std::optional<FolderReport> CheckFolder(const std::wstring& contentFolder, int& error) {
  FolderContext folder;
  folder.contentFolder = contentFolder;
  // The folder's own bytes: a name in Shift_JIS is opened as the program opens it.
  folder.folderPath = ToFileSystemName(contentFolder);
  std::optional<FolderListing> listing = ListFolder(folder.folderPath, error);
  if (!listing) return std::nullopt;
  folder.listing = std::move(*listing);
  folder.folderUrl = FolderUrl(contentFolder);
  folder.menuPage = fx::ToUtf8(kMenuPage);

  FolderReport report;
  gchar* displayName = g_filename_display_name(folder.folderPath.c_str());
  report.folder = displayName;
  g_free(displayName);
  report.folderUrl = kDeckOrigin;
  report.startPage = fx::ToUtf8(kStartPage);
  report.menuPage = folder.menuPage;
  CheckRequiredPages(report, folder.listing);

  // Every page is read first: a link's window may be a frame named in another page.
  struct ReadPage {
    std::string file;
    int error;  // 0: read
    PageFacts facts;
  };
  std::vector<ReadPage> pages;
  for (const std::string& file : folder.listing.files) {
    if (!IsPageFile(file)) continue;
    std::string bytes;
    const int readError = ReadFileBytes(folder.folderPath + "/" + file, bytes);
    pages.push_back({file, readError, readError == 0 ? ParsePage(bytes) : PageFacts()});
    for (const std::string& name : pages.back().facts.frameNames) folder.frameNames.insert(name);
  }

  report.pages.resize(pages.size());
  std::map<std::string, PageReport*> pagesByFile;
  for (size_t i = 0; i < pages.size(); ++i) {
    PageReport& page = report.pages[i];
    page.file = pages[i].file;
    page.url = DeckUriFromFileUri(folder.folderUrl + EncodeUrlPath(page.file), folder.folderUrl);
    pagesByFile[page.file] = &page;
    if (pages[i].error == 0) {
      CheckPage(pages[i].facts, folder, page);
    } else {
      page.findings.push_back({Severity::Error, FindingKind::UnreadablePage, page.file, 0,
                               "ページを読めません（" + SystemErrorText(pages[i].error) + "）。", {}});
    }
  }
  CheckSignalNames(report, folder, pagesByFile);
  return report;
}
