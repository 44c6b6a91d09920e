/*
 * Gives the Japanese words a report uses for navigation rules and outcomes, and the notes every
 * report carries. RuleText and OutcomeText each map one enum value to a sentence, and they splice
 * in the menu page's name where the program shows that page. The JSON report places these
 * sentences beside its stable rule and action names.
 */
#include "checker/JapaneseText.h"

const char kHeuristicNote[] =
    "スクリプトの中の移動先（「推定」の印）は簡単なヒューリスティックで探したものです。"
    "見るのは、location・location.href への文字列の代入、location.replace()・location.assign() に"
    "文字列をそのまま渡す書き方、引数をそのまま location に渡す関数"
    "（function signal(page) { location.href = page; } など）を文字列で呼ぶ書き方だけです。"
    "実行時に組み立てる URL やそれ以外の受け渡しは見つからず、実行されない文も数えます。";

std::string RuleText(NavigationRule rule, const std::string& menuPage) {
  switch (rule) {
    case NavigationRule::BrowserCheck:
      // Only BrowserCheck names the menu page, since the program answers that question by showing
      // it.
      return "専用プログラムかどうかの問い合わせ（メニューページ " + menuPage + " を表示して答える）";
    case NavigationRule::FlashcardStart:
      return "フラッシュカードモード開始の合図（ウィンドウを最大化）";
    case NavigationRule::FlashcardEnd:
      return "フラッシュカードモード終了の合図（ウィンドウを元の状態に戻す）";
    case NavigationRule::Exit:
      return "終了の合図（学習者に確かめてから終了）";
    case NavigationRule::Opening:
      return "開始ページ（起動時に一度だけ開く）";
    case NavigationRule::Menu:
      return "メニューページ（いつでも読み込む）";
    case NavigationRule::Refuse:
      return "合図でないページ（拒否）";
  }
  // Reached only for a value outside the listed cases, because every case returns; the caller then
  // gets an empty text.
  return std::string();
}

std::string BrowserCheckNote(const std::string& menuPage) {
  return "「専用プログラムかどうかの問い合わせ」とは、ページが、専用のプログラム（このプログラム）の中で"
         "動いているかどうかを確かめるために行う移動です。プログラムはその移動をせず、メニューページ " +
         menuPage + " を表示して答えます。";
}

std::string OutcomeText(Outcome outcome, const std::string& menuPage) {
  switch (outcome) {
    case Outcome::Load:
      return "読み込む";
    // Every outcome except Load and RunsScript is a refusal, and its words say what follows the
    // refusal; only MenuAnswer names the menu page.
    case Outcome::Refuse:
      return "拒否（何も起こらない）";
    case Outcome::RefuseReopen:
      return "拒否（開始ページは起動時に一度だけ開く）";
    case Outcome::MenuAnswer:
      return "拒否し、メニューページ " + menuPage + " を表示する（専用プログラムかどうかの問い合わせへの答え）";
    case Outcome::FlashcardStart:
      return "拒否し、フラッシュカードモードを始める（ウィンドウを最大化）";
    case Outcome::FlashcardEnd:
      return "拒否し、フラッシュカードモードを終える（ウィンドウを元の状態に戻す）";
    case Outcome::ExitPrompt:
      return "拒否し、終了してよいか学習者に確かめる";
    case Outcome::NewWindow:
      return "拒否（新しいウィンドウは開かない）";
    case Outcome::RunsScript:
      return "スクリプトを実行する（移動ではない）";
  }
  return std::string();
}
