#include "framework/gtk/UnreadablePage.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "framework/gtk/FileUri.h"

namespace fxgtk {

namespace {

enum class Problem { None, Missing, NotAFile, Unreadable };

Problem ProblemWith(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0)
    return errno == ENOENT || errno == ENOTDIR ? Problem::Missing : Problem::Unreadable;
  if (!S_ISREG(info.st_mode)) return Problem::NotAFile;
  // Permission is what opening says: a root-run program reads anything.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Problem::Unreadable;
  close(fd);
  return Problem::None;
}

const char* ReasonFor(Problem problem) {
  switch (problem) {
    case Problem::Missing:
      return "が見つかりません。";
    case Problem::NotAFile:
      return "はファイルではありません。";
    default:
      return "を読み込めません。";
  }
}

// Escaped for HTML text; a name that is not UTF-8 shows as the system would
// display it.
std::string DisplayText(const char* fileSystemName) {
  std::unique_ptr<gchar, decltype(&g_free)> display(g_filename_display_name(fileSystemName), g_free);
  std::unique_ptr<gchar, decltype(&g_free)> escaped(g_markup_escape_text(display.get(), -1), g_free);
  return escaped.get();
}

// The look of the sample deck; no script, no link, and a policy that lets the
// page fetch nothing at all.
constexpr char kPageStart[] =
    "<!DOCTYPE html><html lang=\"ja\"><head><meta charset=\"utf-8\">"
    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">"
    "<title>ページを表示できません</title><style>"
    "body{margin:0;background:#e8edeb;color:#2c3436;font-family:\"IPAGothic\",\"IPAPGothic\","
    "\"Meiryo\",\"MS UI Gothic\",\"Noto Sans CJK JP\",sans-serif;font-size:16px;line-height:1.6}"
    ".panel{max-width:760px;margin:48px auto;padding:28px 36px;background:#fff;"
    "border:1px solid #d3dcd9;border-radius:10px}"
    "h1{margin:0 0 16px;font-size:22px;color:#2f6f73}p{margin:0 0 12px}"
    ".folder{padding:8px 12px;background:#f1f5f4;border-radius:6px;word-break:break-all}"
    "</style></head><body><div class=\"panel\">";
constexpr char kPageEnd[] = "</div></body></html>";

}  // namespace

std::optional<std::string> ExplainUnreadablePage(const char* uri) {
  const std::string path = FileSystemPathOf(uri);
  if (path.empty()) return std::nullopt;
  const Problem problem = ProblemWith(path);
  if (problem == Problem::None) return std::nullopt;

  std::unique_ptr<gchar, decltype(&g_free)> folder(g_path_get_dirname(path.c_str()), g_free);
  std::unique_ptr<gchar, decltype(&g_free)> file(g_path_get_basename(path.c_str()), g_free);
  std::string html = kPageStart;
  html += "<h1>ページを表示できません</h1><p>教材のフォルダー</p><p class=\"folder\">";
  html += DisplayText(folder.get());
  html += "</p><p>にある <b>";
  html += DisplayText(file.get());
  html += "</b> ";
  html += ReasonFor(problem);
  html += "</p><p>教材のファイルがそろったフォルダーで、このプログラムを起動してください。</p>";
  html += kPageEnd;
  return html;
}

}  // namespace fxgtk
