/*
 * Checks one parsed page against the program's navigation rules and records a verdict for each
 * target, plus findings for the author's errors. CheckPage copies the encoding facts into the
 * report. PageCheck::Run then checks the encoding and X-UA-Compatible declarations and loads the
 * page's linked scripts from the folder. Next it gathers every function that forwards a URL to
 * location, and finally judges each markup reference and each location literal found in script.
 * FolderContext is shared by all pages: it caches decoded script files and their literal scans,
 * and remembers each refusal so it is stated once per deck.
 */
#include "checker/PageChecker.h"

#include "browser/DeckAddress.h"
#include "browser/PageEncoding.h"
#include "checker/DisplayName.h"
#include "checker/EngineEncoding.h"
#include "checker/EngineUrl.h"
#include "checker/JapaneseText.h"
#include "checker/TextDecoding.h"

namespace {

const char kScriptScheme[] = "javascript";
const int kFirstLine = 1;

std::string Quoted(const std::string& text) { return "「" + text + "」"; }

// How many mebibytes of a page the program's guess looks at.
const size_t kSampleMebibytes = kEncodingSampleLimit / (1024 * 1024);

// A jump within the page: a bare fragment, or the page's own URL with one.
bool IsInPageAnchor(const std::string& url, const std::string& pageUrl) {
  const size_t hash = url.find('#');
  return hash != std::string::npos && url.compare(0, hash, pageUrl) == 0 && hash == pageUrl.size();
}

class PageCheck {
 public:
  PageCheck(const PageFacts& facts, FolderContext& folder, PageReport& page)
      : m_facts(facts), m_folder(folder), m_page(page) {
    // A base href with a scheme other than file (such as http) is ignored, so relative references
    // keep resolving against the page itself.
    m_base = page.url;
    if (!facts.baseHref.empty() && (SchemeOf(facts.baseHref).empty() || SchemeOf(facts.baseHref) == "file"))
      m_base = ResolveReference(page.url, facts.baseHref, facts.encoding);
  }

  void Run() {
    CheckDeclarations();
    // Linked scripts are loaded first because their forwarders must join the set before any
    // literal is scanned.
    const std::vector<LoadedScript> linked = LoadLinkedScripts();
    // Every forwarder from inline, handler and linked script is collected before any scan, so a
    // function defined in a linked file still marks its calls in an onclick as navigation.
    for (const PageScript& script : m_facts.scripts) {
      const std::set<std::string> found = FindLocationForwarders(script.text);
      m_forwarders.insert(found.begin(), found.end());
    }
    for (const LoadedScript& script : linked)
      m_forwarders.insert(script.file->forwarders.begin(), script.file->forwarders.end());

    for (const PageReference& reference : m_facts.references) {
      TargetReport target;
      target.file = m_page.file;
      target.line = reference.line;
      target.element = reference.element;
      target.attribute = reference.attribute;
      target.value = reference.value;
      target.window = reference.window;
      Judge(target, reference.window);
    }
    for (const PageScript& script : m_facts.scripts) {
      AddScriptTargets(FindLocationLiterals(script.text, m_forwarders), m_page.file, script.line,
                       script.origin);
    }
    // Each linked file caches its literal scan per distinct forwarder set, so pages that share
    // both the file and the set scan it only once.
    for (const LoadedScript& script : linked) {
      auto& literals = script.file->literals;
      auto cached = literals.find(m_forwarders);
      if (cached == literals.end())
        cached = literals.emplace(m_forwarders, FindLocationLiterals(script.file->text, m_forwarders)).first;
      // Literals from a linked file are reported against that file, counted from its first line.
      AddScriptTargets(cached->second, script.path, kFirstLine, "script");
    }
  }

 private:
  void CheckDeclarations() {
    // The branches run most specific first: a sample with no non-ASCII text, then an all-ASCII
    // page, then bytes no encoding fits, else the named guess. A nothingFits page also gets the
    // UnclearEncoding warning below.
    if (m_facts.encodingGuessed) {
      const std::string undecided = "宣言のないページをどう読むかはブラウザーと環境しだいで、日本語が化けることがあります。";
      std::string why;
      if (m_facts.textBeyondSample)
        why = "Linux 版は文字コードをページの先頭 " + std::to_string(kSampleMebibytes) +
              " MiB だけから推定します。このページは先頭 " + std::to_string(kSampleMebibytes) +
              " MiB が ASCII の文字だけなので推定できず、エンジンの既定の " + m_facts.encodingLabel +
              " で読みます。その後にある日本語は化けます。";
      else if (m_facts.asciiOnly)
        why = "今は ASCII の文字だけなのでどう読んでも同じですが、日本語を書き足すと、ブラウザーと環境しだいで化けることがあります。";
      else if (m_facts.nothingFits)
        why = undecided;
      else
        why = "Linux 版はページの中身から " + m_facts.encodingLabel + " と推定して読みますが、" + undecided;
      AddFinding(Severity::Error, FindingKind::NoCharset, m_page.file, m_facts.headLine,
                 "文字コードの宣言（<meta charset=\"utf-8\"> など）がありません。" + why);
    }
    // ParsePage fills otherReadings only when the encoding was guessed, so this warning never
    // joins a declared one.
    if (!m_facts.otherReadings.empty()) {
      std::string others;
      for (const EncodingReading& reading : m_facts.otherReadings)
        others += "、" + reading.label + " なら" + Quoted(reading.firstWords);
      AddFinding(Severity::Warning, FindingKind::UncertainEncoding, m_page.file, m_facts.headLine,
                 "このページの日本語は短くて、文字コードを見分けられません。Linux 版は " + m_facts.encodingLabel +
                     " と推定して" + Quoted(m_facts.firstWords) + "と読みますが" + others +
                     "とも読めます。推定が外れると日本語が化けるので、文字コードを宣言してください。");
    }
    // bytesFit has a label only when a declaration exists, no byte-order mark overrides it, and
    // another encoding fits the bytes better.
    if (!m_facts.bytesFit.label.empty()) {
      AddFinding(Severity::Warning, FindingKind::DeclaredEncodingMismatch, m_page.file, m_facts.headLine,
                 "文字コードは " + m_facts.declaredCharset + " と宣言されていますが、このページのバイト列は " +
                     m_facts.declaredCharset + " に合わず、" + m_facts.bytesFit.label + " に合います。" +
                     "エンジンは宣言どおりに読むので" + Quoted(m_facts.firstWords) + "と化けます（" +
                     m_facts.bytesFit.label + " なら" + Quoted(m_facts.bytesFit.firstWords) +
                     "）。宣言をページの本当の文字コードに直してください。");
    }
    if (m_facts.nothingFits) {
      AddFinding(Severity::Warning, FindingKind::UnclearEncoding, m_page.file, m_facts.headLine,
                 "このページのバイト列はどの日本語の文字コード（UTF-8、Shift_JIS、EUC-JP、ISO-2022-JP）"
                 "にもうまく合いません。Linux 版はエンジンの既定の " + m_facts.encodingLabel +
                     " で読むので、日本語は化けます。このページの移動先もその読み方で調べました。");
    }
    if (!m_facts.xuaCompatible) {
      AddFinding(Severity::Error, FindingKind::NoXuaCompatible, m_page.file, m_facts.headLine,
                 "<meta http-equiv=\"X-UA-Compatible\" content=\"IE=edge\"> がありません。"
                 "Windows 版の表示部分（Internet Explorer のエンジン）はこのページを最も古い表示モードでレイアウトします。");
    } else if (m_facts.xuaCompatibleTooLate) {
      // A late meta is reported at its own line; a missing one is reported at the head.
      AddFinding(Severity::Error, FindingKind::NoXuaCompatible, m_page.file,
                 m_facts.xuaCompatibleLine,
                 "X-UA-Compatible の meta 要素が title と meta 以外の要素より後にあるため、"
                 "Windows 版の表示部分（Internet Explorer のエンジン）に無視されます。head の先頭に移してください。");
    }
  }

  // Example: an <a> with no target under <base target="main"> stays in place if some page in the
  // folder names a frame "main", and counts as opening a new window otherwise.
  bool OpensNewWindow(const std::string& element, const std::string& window) const {
    std::string name = window;
    // <base target> applies to links and forms that name no window themselves.
    if (name.empty() && (element == "a" || element == "area" || element == "form"))
      name = m_facts.baseTarget;
    // Script literals pass no window and an origin such as "script", so they always return false
    // here.
    if (name.empty() || name == "_self" || name == "_parent" || name == "_top") return false;
    return name == "_blank" || m_folder.frameNames.count(name) == 0;
  }

  void Judge(TargetReport& target, const std::string& window) {
    target.url = ResolveReference(m_base, target.value, m_facts.encoding);
    // javascript: is tested before the window check, so such a link with target="_blank" counts as
    // running script. The URL is pushed before the targets its code yields, so it is listed first.
    if (SchemeOf(target.value) == kScriptScheme) {
      target.verdict.outcome = Outcome::RunsScript;
      m_page.targets.push_back(target);
      // What the URL's script does is scanned like any other script.
      const std::string code = PercentDecode(target.value.substr(target.value.find(':') + 1));
      AddScriptTargets(FindLocationLiterals(code, m_forwarders), target.file, target.line,
                       "javascript:");
      return;
    }
    if (OpensNewWindow(target.element, window)) {
      target.verdict.outcome = Outcome::NewWindow;
      m_page.targets.push_back(target);
      AddFinding(Severity::Warning, FindingKind::NewWindowLink, target.file, target.line,
                 "移動先 " + Quoted(target.value) +
                     " は新しいウィンドウを開こうとしますが、このプログラムは新しいウィンドウを開きません。");
      return;
    }
    target.programUrl = ProgramUrl(target.url);
    target.verdict = JudgeNavigation(target.programUrl, m_folder.contentFolder);
    m_page.targets.push_back(target);
    // The verdict is judged on the program's URL, while the anchor test in ReportMistakes uses the
    // engine's resolved URL.
    ReportMistakes(target);
  }

  // The URL the program's rules judge: a deck page's file: URL, as the
  // program knows it; any other URL as it is.
  std::string ProgramUrl(const std::string& engineUrl) const {
    // An empty result means the URL is not a deck page, and it is judged as the engine sees it.
    const std::string fileUrl = FileUriFromDeckUri(engineUrl, m_folder.folderUrl);
    return fileUrl.empty() ? engineUrl : fileUrl;
  }

  void ReportMistakes(const TargetReport& target) {
    const size_t prefix = FolderPrefixLength(target.programUrl, m_folder.contentFolder);
    const bool inFolder = prefix > 0;
    const Outcome outcome = target.verdict.outcome;
    const bool refused = outcome == Outcome::Refuse || outcome == Outcome::RefuseReopen;
    // The anchor test comes first, so a refused in-page jump is reported as an anchor whether or
    // not it is inside the folder.
    if (refused && IsInPageAnchor(target.url, m_page.url)) {
      AddRefusal(Severity::Error, FindingKind::RefusedAnchor, target,
                 "ページ内の移動 " + Quoted(target.value) +
                     " は拒否されます。アンカーへは移動せず、何も起こりません。");
    } else if (refused && inFolder && outcome == Outcome::RefuseReopen) {
      AddRefusal(Severity::Error, FindingKind::RefusedPageLink, target,
                 "移動先 " + Quoted(target.value) +
                     " は開始ページです。開始ページは起動時に一度だけ開き、その後の移動は拒否されます。");
    } else if (refused && inFolder) {
      AddRefusal(Severity::Error, FindingKind::RefusedPageLink, target,
                 "移動先 " + Quoted(target.value) +
                     " は拒否されます。このプログラムがページとして読み込むのは、開始ページ（起動時の一度だけ）と"
                     "メニューページ " + m_folder.menuPage + " だけです。");
    } else if (refused) {
      AddRefusal(Severity::Warning, FindingKind::RefusedExternalLink, target,
                 "フォルダーの外への移動 " + Quoted(target.value) + " は拒否されます。");
    } else if (outcome == Outcome::Load && inFolder) {
      std::string path = PercentDecode(WithoutQueryOrFragment(target.programUrl.substr(prefix)));
      while (!path.empty() && path.back() == '/') path.pop_back();
      if (!path.empty() && m_folder.listing.entries.count(path) == 0)
        AddFinding(Severity::Error, FindingKind::MissingTarget, target.file, target.line,
                   "移動先 " + Quoted(target.value) + " は読み込まれますが、ファイル " + Quoted(DisplayName(path)) +
                       " がありません。");
    }
  }

  void AddScriptTargets(const std::vector<ScriptLiteral>& literals, const std::string& file,
                        int firstLine, const std::string& origin) {
    for (const ScriptLiteral& literal : literals) {
      TargetReport target;
      target.file = file;
      // A literal's line is its offset from where the script text begins.
      target.line = firstLine + literal.lineOffset;
      target.element = origin;
      target.attribute = literal.form;
      target.value = literal.value;
      // Marks the target as found by scanning script rather than read from markup.
      target.heuristic = true;
      Judge(target, std::string());
    }
  }

  struct LoadedScript {
    std::string path;
    FolderContext::ScriptFile* file;
  };

  // The page's script files in the folder, read once for the whole folder;
  // a missing one is an error of the page that links it.
  std::vector<LoadedScript> LoadLinkedScripts() {
    std::vector<LoadedScript> loaded;
    for (const LinkedScript& script : m_facts.linkedScripts) {
      const std::string url = ProgramUrl(ResolveReference(m_base, script.src, m_facts.encoding));
      const size_t prefix = FolderPrefixLength(url, m_folder.contentFolder);
      // The cause of a missing file is reported at the <script> line of the page that links it.
      if (prefix == 0) continue;  // scripts from elsewhere are not the deck's to check
      const std::string path = PercentDecode(WithoutQueryOrFragment(url.substr(prefix)));
      if (m_folder.listing.entries.count(path) == 0) {
        AddFinding(Severity::Error, FindingKind::MissingTarget, m_page.file, script.line,
                   "スクリプト " + Quoted(script.src) + " のファイル " + Quoted(path) + " がありません。");
        continue;
      }
      // A charset attribute on the element overrides the page's encoding for that file.
      const std::string charset =
          script.charset.empty() ? m_facts.encoding : EngineEncoding(script.charset);
      // Keying by path and charset means a file linked in two charsets is decoded once for each.
      const std::string key = path + '\n' + charset;
      auto cached = m_folder.scripts.find(key);
      if (cached == m_folder.scripts.end()) {
        FolderContext::ScriptFile file;
        std::string bytes;
        ReadFileBytes(m_folder.folderPath + "/" + path, bytes);
        file.text = DecodeToUtf8(bytes, charset);
        file.forwarders = FindLocationForwarders(file.text);
        cached = m_folder.scripts.emplace(key, std::move(file)).first;
      }
      loaded.push_back({path, &cached->second});
    }
    return loaded;
  }

  void AddFinding(Severity severity, FindingKind kind, const std::string& file, int line,
                  const std::string& message) {
    // A new finding starts with no other places; AddRefusal adds them later.
    m_page.findings.push_back({severity, kind, file, line, message, {}});
  }

  // A refusal is stated once per URL in the whole deck, where it is first
  // found; the links after that are listed with it.
  void AddRefusal(Severity severity, FindingKind kind, const TargetReport& target, const std::string& message) {
    // Example: the first page that links an outside URL with a refused outcome gets the warning.
    // Every later link to the same URL and kind, on any page, is only appended to that finding's
    // alsoAt.
    const auto key = std::make_pair(kind, target.programUrl);
    const auto found = m_folder.refusals.find(key);
    if (found != m_folder.refusals.end()) {
      found->second.page->findings[found->second.index].alsoAt.push_back({target.file, target.line});
      return;
    }
    // The index is taken before AddFinding appends, so it is exactly the position of the new
    // finding.
    m_folder.refusals[key] = {&m_page, m_page.findings.size()};
    AddFinding(severity, kind, target.file, target.line, message);
  }

  const PageFacts& m_facts;
  FolderContext& m_folder;
  PageReport& m_page;
  std::string m_base;  // what relative references in the page resolve against
  std::set<std::string> m_forwarders;  // the page's functions that hand a URL to location
};

}  // namespace

// The encoding facts are copied before Run, so the report keeps them even for a page with no
// targets.
void CheckPage(const PageFacts& facts, FolderContext& folder, PageReport& page) {
  page.charset = facts.declaredCharset;
  page.encoding = facts.encodingLabel;
  page.encodingGuessed = facts.encodingGuessed;
  page.firstWords = facts.firstWords;
  page.otherReadings = facts.otherReadings;
  PageCheck(facts, folder, page).Run();
}
