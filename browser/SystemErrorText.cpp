/*
 * Turns an error number into Japanese text by a linear search of a fixed table, falling back to
 * the C library's own text for numbers the table lacks.
 */
#include "browser/SystemErrorText.h"

#include <cerrno>
#include <cstring>

namespace {

struct ErrorText {
  int error;
  const char* text;
};

// The errors opening and reading a folder or a file can end in.
const ErrorText kErrorTexts[] = {
    {ENOENT, "そのようなファイルやフォルダーはありません"},
    {ENOTDIR, "パスの途中にフォルダーでないものがあります"},
    {EISDIR, "フォルダーです"},
    {EACCES, "アクセスする権限がありません"},
    {EPERM, "その操作は許可されていません"},
    {ELOOP, "シンボリックリンクが循環しているか、たどる段数が多すぎます"},
    {ENAMETOOLONG, "名前が長すぎます"},
    {EIO, "入出力エラーが起きました（ディスクや媒体の読み書きに失敗しました）"},
    {ENXIO, "装置が見つかりません"},
    {ENODEV, "装置が見つかりません"},
    {EBUSY, "使用中です"},
    {EMFILE, "開いているファイルが多すぎます"},
    {ENFILE, "システム全体で開いているファイルが多すぎます"},
    {ENOMEM, "メモリーが足りません"},
    {ENOSPC, "空き容量がありません"},
    {EROFS, "読み取り専用のファイルシステムです"},
    {EINVAL, "引数が正しくありません"},
    {ETIMEDOUT, "時間切れになりました"},
};

}  // namespace

// The first matching entry wins; ENXIO and ENODEV share one text, so the message cannot tell those
// two apart.
std::string SystemErrorText(int error) {
  for (const ErrorText& entry : kErrorTexts)
    if (entry.error == error) return entry.text;
  // An unlisted number, say 999, becomes "エラー 999" followed by strerror's text in full-width
  // brackets, so the number stays visible beside it.
  return "エラー " + std::to_string(error) + "（" + std::strerror(error) + "）";
}
