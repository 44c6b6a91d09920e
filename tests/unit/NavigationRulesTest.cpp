#include <gtest/gtest.h>

#include "browser/NavigationRules.h"

namespace {

using R = NavigationRule;

struct RuleCase {
  const wchar_t* url;
  NavigationRule expected;
};

// URLs outside any content folder: the whole URL is searched.
TEST(NavigationRules, PageNamesAreMatchedInTableOrderFromPositionOne) {
  const RuleCase cases[] = {
      {L"file://C:\\Cards\\menu.html", R::BrowserCheck},
      {L"file://C:\\Cards\\contents.html", R::FlashcardStart},
      {L"file://C:\\Cards\\settings.html", R::FlashcardEnd},
      {L"file://C:\\Cards\\exit.html", R::Exit},
      {L"file://C:\\Cards\\index.html", R::Opening},
      {L"file://C:\\Cards\\menu2.html", R::Menu},
      {L"file://C:\\Cards\\other.html", R::Refuse},
      {L"http://example.com/", R::Refuse},
      // A URL that begins with the page name does not match that rule...
      {L"index.html", R::Refuse},
      {L"menu2.html", R::Refuse},
      // ...and only the leftmost occurrence counts.
      {L"exit.html#exit.html", R::Refuse},
      {L"index.html?x=index.html", R::Refuse},
      // "menu2.html" does not contain "menu.html".
      {L"Z:\\deck\\menu2.html", R::Menu},
      // A page name inside a longer name matches.
      {L"file:///d/myindex.html", R::Opening},
      {L"file:///d/settings.html.bak", R::FlashcardEnd},
      // Several names: the table decides, not the position in the URL.
      {L"file:///d/menu2.html#index.html", R::Opening},
      {L"file:///d/index.html?exit.html", R::Exit},
      {L"file:///d/exit.html?menu.html", R::BrowserCheck},
      // Case matters.
      {L"file:///d/Index.html", R::Refuse},
      {L"file:///d/MENU2.HTML", R::Refuse},
      {L"", R::Refuse},
      // A later rule still matches when an earlier page name sits at position 0.
      {L"menu.htmlindex.html", R::Opening},
  };
  for (const RuleCase& c : cases)
    EXPECT_EQ(FindNavigationRule(c.url, L"/nowhere"), c.expected) << std::string(c.url, c.url + wcslen(c.url));
}

struct FolderCase {
  const wchar_t* folder;
  const wchar_t* url;
  NavigationRule expected;
};

TEST(NavigationRules, TheContentFolderNeverCountsAsASignal) {
  const FolderCase cases[] = {
      // Linux: the engine reports percent-encoded file URIs.
      {L"/home/learner/menu.html-notes/cards", L"file:///home/learner/menu.html-notes/cards/index.html", R::Opening},
      {L"/home/learner/menu.html-notes/cards", L"file:///home/learner/menu.html-notes/cards/menu2.html", R::Menu},
      {L"/home/learner/menu.html-notes/cards", L"file:///home/learner/menu.html-notes/cards/x.html", R::Refuse},
      {L"/srv/exit.html dir", L"file:///srv/exit.html%20dir/contents.html", R::FlashcardStart},
      {L"/srv/exit.html 日本", L"file:///srv/exit.html%20%E6%97%A5%E6%9C%AC/menu2.html", R::Menu},
      // Windows: the URL as the program builds it, and the bare path the control reports.
      {L"C:\\index.html\\Cards", L"file://C:\\index.html\\Cards\\menu2.html", R::Menu},
      {L"Z:\\settings.html\\deck", L"Z:\\settings.html\\deck\\menu.html", R::BrowserCheck},
      {L"C:\\settings.html\\deck", L"file:///C:/settings.html/deck/exit.html", R::Exit},
      // A URL outside the folder is searched whole, folder names and all.
      {L"/home/learner/menu.html-notes/cards", L"file:///home/learner/menu.html-notes/other/menu2.html", R::BrowserCheck},
      // A folder whose name merely starts like the content folder is another folder.
      {L"/srv/deck", L"file:///srv/deck-exit.html/menu2.html", R::Exit},
      // The root of a drive or of the file system.
      {L"C:\\", L"file://C:\\\\menu2.html", R::Menu},
      {L"/", L"file:///index.html", R::Opening},
  };
  for (const FolderCase& c : cases)
    EXPECT_EQ(FindNavigationRule(c.url, c.folder), c.expected)
        << std::string(c.url, c.url + wcslen(c.url));
}

struct FolderFormCase {
  const wchar_t* folder;
  FolderNameCase folderCase;
  const wchar_t* url;
  NavigationRule expected;
};

// Each folder's name holds a page name; inside the folder only the page counts.
TEST(NavigationRules, TheContentFolderIsRecognisedInEveryFormItIsReported) {
  const FolderNameCase kExact = FolderNameCase::Exact;
  const FolderNameCase kIgnored = FolderNameCase::Ignored;
  const FolderFormCase cases[] = {
      // A character outside the BMP: a surrogate pair on Windows, four UTF-8
      // bytes once percent-encoded.
      {L"C:\\\U00020BB7menu.html", kExact, L"file://C:\\\U00020BB7menu.html\\menu2.html", R::Menu},
      {L"C:\\\xD842\xDFB7menu.html", kExact, L"file://C:\\\xD842\xDFB7menu.html\\menu2.html", R::Menu},
      {L"C:\\\xD842\xDFB7menu.html", kExact, L"file:///C:/%F0%A0%AE%B7menu.html/menu2.html", R::Menu},
      {L"C:\\\xD842\xDFB7menu.html", kExact, L"C:\\\xD842\xDFB7menu.html\\index.html", R::Opening},
      // Windows ignores case in file names, and the control may report the
      // drive letter or the folder in another case than the system did.
      {L"C:\\Deck\\Index.html", kIgnored, L"c:\\deck\\INDEX.HTML\\menu2.html", R::Menu},
      {L"C:\\Deck\\Index.html", kIgnored, L"file:///c:/DECK/index.HTML/menu2.html", R::Menu},
      {L"C:\\Ünterricht\\exit.html", kIgnored, L"file:///c:/%C3%BCNTERRICHT/EXIT.HTML/menu2.html", R::Menu},
      {L"C:\\ＤＥＣＫ\\exit.html", kIgnored, L"C:\\ｄｅｃｋ\\EXIT.html\\menu2.html", R::Menu},
      // Every letter with a case, not only the common ones: Greek with its
      // accents, Romanian, Vietnamese.
      {L"C:\\Άλφα Școală Ạ\\menu.html", kIgnored, L"c:\\άΛΦΑ șCOALĂ ạ\\menu.html\\menu2.html", R::Menu},
      // ...but Linux does not, and page names are exact everywhere.
      {L"/srv/Deck/exit.html", kExact, L"file:///srv/deck/exit.html/menu2.html", R::Exit},
      {L"C:\\Deck", kIgnored, L"c:\\deck\\MENU2.HTML", R::Refuse},
      // Network shares, as the program writes them and as the control reports them.
      {L"\\\\school\\decks\\menu.html", kIgnored, L"file://\\\\school\\decks\\menu.html\\menu2.html", R::Menu},
      {L"\\\\school\\decks\\menu.html", kIgnored, L"file://school/decks/menu.html/menu2.html", R::Menu},
      {L"\\\\school\\decks\\menu.html", kIgnored, L"file:////school/decks/menu.html/index.html", R::Opening},
      {L"\\\\school\\decks\\menu.html", kIgnored, L"\\\\SCHOOL\\decks\\menu.html\\menu2.html", R::Menu},
      {L"\\\\school\\decks\\menu.html", kIgnored, L"file://other/decks/menu.html/menu2.html", R::BrowserCheck},
      // The root of a share.
      {L"\\\\school\\exit.html\\", kIgnored, L"file://school/exit.html/menu2.html", R::Menu},
      // A folder name that holds a percent sign and hex digits, reported as
      // the bare path or written by the program.
      {L"C:\\100%41exit.html", kIgnored, L"C:\\100%41exit.html\\menu2.html", R::Menu},
      {L"C:\\100%41exit.html", kIgnored, L"file:///C:/100%2541exit.html/menu2.html", R::Menu},
      // The old drive form, "C|", which Windows and the control still read
      // as "C:", written plainly or escaped; only a drive's colon reads so.
      {L"C:\\Deck\\menu.html", kIgnored, L"file:///C|/Deck/menu.html/menu2.html", R::Menu},
      {L"C:\\Deck\\menu.html", kIgnored, L"file:///c%7C/deck/menu.html/index.html", R::Opening},
      {L"C:\\Deck\\menu.html", kIgnored, L"file://C|\\Deck\\menu.html\\menu2.html", R::Menu},
      {L"/srv/a:b/menu.html", kExact, L"file:///srv/a|b/menu.html/menu2.html", R::BrowserCheck},
      // The local host named: the same file as with no host.
      {L"C:\\Deck\\menu.html", kIgnored, L"file://localhost/C:/Deck/menu.html/menu2.html", R::Menu},
      {L"C:\\Deck\\menu.html", kIgnored, L"file://LocalHost/C|/Deck/menu.html/menu2.html", R::Menu},
      {L"/srv/menu.html", kExact, L"file://localhost/srv/menu.html/menu2.html", R::Menu},
      // ...but another host is another machine's folder.
      {L"/srv/menu.html", kExact, L"file://localhostile/srv/menu.html/menu2.html", R::BrowserCheck},
      {L"C:\\Deck\\menu.html", kIgnored, L"file://other/C:/Deck/menu.html/menu2.html", R::BrowserCheck},
      // Windows' case-insensitive names compare by the simple upper case:
      // dotless ı and long ſ are not I and S...
      {L"C:\\Iexit.html", kIgnored, L"C:\\ıexit.html\\menu2.html", R::Exit},
      {L"C:\\Sexit.html", kIgnored, L"C:\\ſexit.html\\menu2.html", R::Exit},
      {L"C:\\ıexit.html", kIgnored, L"C:\\Iexit.html\\menu2.html", R::Exit},
      // ...and a Greek letter with a subscript iota has a capital of its own.
      {L"C:\\ᾳ exit.html", kIgnored, L"C:\\ᾼ exit.html\\menu2.html", R::Menu},
      {L"C:\\ᾀ ῃ ῳ exit.html", kIgnored, L"file:///C:/%E1%BE%88%20%E1%BF%8C%20%E1%BF%BC%20exit.html/menu2.html", R::Menu},
      // File-name bytes that are not UTF-8 (a Shift_JIS name unpacked on
      // Linux) come back as percent-escapes of the same bytes.
      {L"/srv/\xDC93\xDCFA menu.html", kExact, L"file:///srv/%93%FA%20menu.html/menu2.html", R::Menu},
      {L"/srv/\xDC93\xDCFAmenu.html", kExact, L"file:///srv/%93%FBmenu.html/menu2.html", R::BrowserCheck},
  };
  for (const FolderFormCase& c : cases)
    EXPECT_EQ(FindNavigationRule(c.url, c.folder, c.folderCase), c.expected)
        << "folder " << std::wstring(c.folder).size() << " units, URL "
        << std::string(c.url, c.url + wcslen(c.url));
}

struct SpellingCase {
  const wchar_t* url;
  NavigationRule expected;
};

// A folder started through its 8.3 short name is reported by some parts of
// Windows in that form and by others in its long form.
TEST(NavigationRules, EverySpellingOfTheFolderIsTheFolder) {
  const FolderSpellings spellings = {L"C:\\PROGRA~1\\EXIT~1.HTM", L"C:\\Program Files\\exit.html deck"};
  const SpellingCase cases[] = {
      {L"file://C:\\PROGRA~1\\EXIT~1.HTM\\menu2.html", R::Menu},
      {L"file:///C:/Program%20Files/exit.html%20deck/menu2.html", R::Menu},
      {L"c:\\progra~1\\exit~1.htm\\index.html", R::Opening},
      {L"file://localhost/C|/Program Files/exit.html deck/menu2.html", R::Menu},
      // A spelling's prefix is not the folder.
      {L"file:///C:/Program%20Files/exit.html%20decks/menu2.html", R::Exit},
      {L"file:///C:/Program%20Files/menu2.html", R::Menu},
  };
  for (const SpellingCase& c : cases)
    EXPECT_EQ(FindNavigationRule(c.url, spellings, FolderNameCase::Ignored), c.expected)
        << std::string(c.url, c.url + wcslen(c.url));
  // One spelling decides as the single folder does.
  EXPECT_EQ(FindNavigationRule(L"file:///C:/Program%20Files/exit.html%20deck/menu2.html",
                               FolderSpellings{spellings[0]}, FolderNameCase::Ignored),
            R::Exit);
  EXPECT_EQ(FindNavigationRule(L"file:///srv/menu.html/menu2.html", FolderSpellings{},
                               FolderNameCase::Exact),
            R::BrowserCheck);
}

TEST(NavigationRules, OnlyTheMenuAndTheFirstOpeningProceed) {
  EXPECT_FALSE(RuleCancelsNavigation(R::Menu, true));
  EXPECT_FALSE(RuleCancelsNavigation(R::Menu, false));
  EXPECT_FALSE(RuleCancelsNavigation(R::Opening, true));
  EXPECT_TRUE(RuleCancelsNavigation(R::Opening, false));
  for (R rule : {R::BrowserCheck, R::FlashcardStart, R::FlashcardEnd, R::Exit, R::Refuse}) {
    EXPECT_TRUE(RuleCancelsNavigation(rule, true));
    EXPECT_TRUE(RuleCancelsNavigation(rule, false));
  }
}

TEST(NavigationRules, FlashcardEndBringsBackTheRecordedState) {
  EXPECT_EQ(FlashcardEndShowCommand(true, false), SW_SHOWMINIMIZED);
  EXPECT_EQ(FlashcardEndShowCommand(true, true), SW_SHOWMINIMIZED);
  EXPECT_EQ(FlashcardEndShowCommand(false, false), SW_SHOWNORMAL);
  EXPECT_EQ(FlashcardEndShowCommand(false, true), 0);  // stays maximized
}

}  // namespace
