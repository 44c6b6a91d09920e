#include "framework/gtk/deck/PageExplanation.h"

#include <glib.h>

#include <memory>

namespace fxgtk {

namespace {

const char* ReasonFor(PageProblem problem) {
  switch (problem) {
    case PageProblem::Missing:
      return "が見つかりません。";
    case PageProblem::NotAFile:
      return "はファイルではありません。";
    case PageProblem::Outside:
      return "は教材のフォルダーの外にあるため、表示できません。";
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

std::string ExplainUnshowablePage(const std::string& folder, const std::string& file, PageProblem problem) {
  std::string html = kPageStart;
  html += "<h1>ページを表示できません</h1><p>教材のフォルダー</p><p class=\"folder\">";
  html += DisplayText(folder.c_str());
  html += "</p><p>にある <b>";
  html += DisplayText(file.c_str());
  html += "</b> ";
  html += ReasonFor(problem);
  html += "</p><p>教材のファイルがそろったフォルダーで、このプログラムを起動してください。</p>";
  html += kPageEnd;
  return html;
}

}  // namespace fxgtk
