/*
 * Puts the URLs the checker derives to the program's own navigation rules. JudgeNavigation maps a
 * URL to its rule and then to the outcome the program shows. FolderPrefixLength converts the
 * rules' folder prefix from wide characters back to UTF-8 bytes. SignalPageIn narrows a file's URL
 * down to the smallest piece that still draws the same rule.
 */
#include "checker/NavigationVerdict.h"

#include "framework/core/Utf8.h"

namespace {

// Every page's navigations happen after the program's own load of the start
// page at start-up, which used the start page's one opening.
const bool kFirstOpeningLeft = false;

NavigationRule RuleFor(const std::string& url, const std::wstring& contentFolder) {
  // The rule function works on wide strings, so the UTF-8 URL is converted first.
  return FindNavigationRule(fx::FromUtf8(url.c_str()), contentFolder);
}

}  // namespace

Verdict JudgeNavigation(const std::string& url, const std::wstring& contentFolder) {
  Verdict verdict;
  verdict.rule = RuleFor(url, contentFolder);
  // A rule that does not cancel the navigation means the page loads; the switch below only turns
  // cancelling rules into outcomes.
  if (!RuleCancelsNavigation(verdict.rule, kFirstOpeningLeft)) {
    verdict.outcome = Outcome::Load;
    return verdict;
  }
  switch (verdict.rule) {
    case NavigationRule::BrowserCheck:
      verdict.outcome = Outcome::MenuAnswer;
      break;
    case NavigationRule::FlashcardStart:
      verdict.outcome = Outcome::FlashcardStart;
      break;
    case NavigationRule::FlashcardEnd:
      verdict.outcome = Outcome::FlashcardEnd;
      break;
    case NavigationRule::Exit:
      verdict.outcome = Outcome::ExitPrompt;
      break;
    case NavigationRule::Opening:
      verdict.outcome = Outcome::RefuseReopen;
      break;
    case NavigationRule::Menu:
    // Menu and Refuse both end as a plain refusal whenever RuleCancelsNavigation cancels them.
    case NavigationRule::Refuse:
      verdict.outcome = Outcome::Refuse;
      break;
  }
  return verdict;
}

size_t FolderPrefixLength(const std::string& url, const std::wstring& contentFolder) {
  const std::wstring wide = fx::FromUtf8(url.c_str());
  const size_t wideLength = ContentFolderPrefixLength(wide, contentFolder);
  // Back from wide characters to UTF-8 bytes.
  return fx::ToUtf8(wide.substr(0, wideLength)).size();
}

std::string SignalPageIn(const std::string& folderUrl, const std::string& relativeUrl,
                         const std::wstring& contentFolder) {
  const NavigationRule rule = RuleFor(folderUrl + relativeUrl, contentFolder);
  // A URL the rules refuse as no signal has no signal piece.
  if (rule == NavigationRule::Refuse) return std::string();
  size_t begin = 0;
  size_t end = relativeUrl.size();
  const auto sameRule = [&](size_t b, size_t e) {
    return RuleFor(folderUrl + relativeUrl.substr(b, e - b), contentFolder) == rule;
  };
  while (begin + 1 < end && sameRule(begin + 1, end)) ++begin;
  while (end - 1 > begin && sameRule(begin, end - 1)) --end;
  return relativeUrl.substr(begin, end - begin);
}
