#include "framework/gtk/UnreadablePage.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "framework/core/Probe.h"
#include "framework/gtk/ExplanationScheme.h"
#include "browser/FileUri.h"
#include "framework/gtk/FolderAlias.h"

namespace fxgtk {

namespace {

enum class Problem { None, Missing, NotAFile, Unreadable };

// A device is never opened (opening some does something); a regular file is
// opened without waiting and looked at again once open: a name checked first
// and opened after could meanwhile have become a FIFO, whose opening waits
// for a writer and would hold the window still.
Problem ProblemWith(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0)
    return errno == ENOENT || errno == ENOTDIR ? Problem::Missing : Problem::Unreadable;
  if (!S_ISREG(info.st_mode)) return Problem::NotAFile;
  // Permission is what opening says: a root-run program reads anything.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? Problem::Missing : Problem::Unreadable;
  const bool stillAFile = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  close(fd);
  return stillAFile ? Problem::None : Problem::NotAFile;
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

namespace {

void OnExplanationRequest(WebKitURISchemeRequest* request, gpointer) {
  // "<scheme>:" and the page's URI as the engine has it.
  const char* engineUri = webkit_uri_scheme_request_get_path(request);
  const std::string ownUri = FromEngineAlias(engineUri ? engineUri : "");
  // Only the content folder's pages are explained: a page that asks for the
  // scheme itself learns nothing of other folders.
  const std::string path = FileSystemPathOf(ownUri.c_str());
  const std::string folder = CurrentEngineFolder().path + "/";
  const auto explanation = path.compare(0, folder.size(), folder) == 0 ? ExplainUnreadablePage(ownUri.c_str())
                                                                       : std::nullopt;
  if (!explanation) {
    // Readable after all, or no page of the folder: nothing to explain.
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, ownUri.c_str());
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  FxProbeLog("explanation %s", ownUri.c_str());
  GBytes* bytes = g_bytes_new(explanation->data(), explanation->size());
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(explanation->size()), "text/html");
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

}  // namespace

void ServeExplanations(WebKitWebContext* context) {
  webkit_web_context_register_uri_scheme(context, kExplanationScheme, OnExplanationRequest, nullptr, nullptr);
}

}  // namespace fxgtk
