/*
 * Holds the fixed note that every report carries, saying what the script scan looks for and what
 * it misses.
 */
#include "checker/HeuristicNote.h"

const char kHeuristicNote[] =
    "スクリプトの中の移動先（「推定」の印）は簡単なヒューリスティックで探したものです。"
    "見るのは、location・location.href への文字列の代入、location.replace()・location.assign() に"
    "文字列をそのまま渡す書き方、引数をそのまま location に渡す関数"
    "（function signal(page) { location.href = page; } など）を文字列で呼ぶ書き方だけです。"
    "実行時に組み立てる URL やそれ以外の受け渡しは見つからず、実行されない文も数えます。";
