#include "framework/gtk/deck/DeckScheme.h"

#include <glib.h>

#include <cstring>
#include <memory>
#include <string>

#include "browser/DeckAddress.h"
#include "framework/core/Probe.h"
#include "framework/gtk/deck/DeckFolder.h"
#include "framework/gtk/deck/PageCharset.h"
#include "framework/gtk/deck/PageExplanation.h"
#include "framework/gtk/deck/PageFile.h"

namespace fxgtk {

namespace {

constexpr char kHtml[] = "text/html";
// The engine's own default, which it reads as windows-1252.
constexpr char kEngineDefaultCharset[] = "ISO-8859-1";
// Enough of a file for the system to tell its type by content, when its name
// does not say.
constexpr size_t kSniffLength = 4096;

using GString = std::unique_ptr<gchar, decltype(&g_free)>;

// The path part of uri after origin, percent-escapes undone into the file
// system's bytes; false for a URI of another origin or with an escaped NUL.
bool PathAfter(const std::string& uri, const char* origin, std::string* path) {
  const size_t originLength = std::strlen(origin);
  if (uri.compare(0, originLength, origin) != 0) return false;
  const std::string escaped = uri.substr(originLength, uri.find_first_of("?#", originLength) - originLength);
  const GString bytes(g_uri_unescape_string(escaped.c_str(), nullptr), g_free);
  if (!bytes) return false;
  *path = bytes.get();
  return true;
}

// Names with ".htm" in them are pages: one that cannot be shown is explained.
// A missing image or script keeps the engine's own failure, which the page
// may be waiting for.
bool LooksLikePage(const std::string& path) {
  const GString lower(g_ascii_strdown(path.c_str(), -1), g_free);
  const char* name = std::strrchr(lower.get(), '/');
  return std::strstr(name ? name : lower.get(), ".htm") != nullptr;
}

std::string ContentTypeOf(const std::string& path, int fd) {
  gboolean uncertain = FALSE;
  GString type(g_content_type_guess(path.c_str(), nullptr, 0, &uncertain), g_free);
  if (uncertain) {
    char head[kSniffLength];
    const ssize_t got = pread(fd, head, sizeof head, 0);
    type.reset(g_content_type_guess(path.c_str(), reinterpret_cast<const guchar*>(head),
                                    got > 0 ? static_cast<gsize>(got) : 0, nullptr));
  }
  const GString mime(g_content_type_get_mime_type(type.get()), g_free);
  return mime ? mime.get() : "application/octet-stream";
}

void FinishWith(WebKitURISchemeRequest* request, GInputStream* stream, gint64 length, const std::string& type) {
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, length);
  webkit_uri_scheme_response_set_content_type(response, type.c_str());
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

void FinishWithFailure(WebKitURISchemeRequest* request, const char* what) {
  GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, what);
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

void FinishWithExplanation(WebKitURISchemeRequest* request, const std::string& path, PageProblem problem) {
  const GString folder(g_path_get_dirname(path.c_str()), g_free);
  const GString file(g_path_get_basename(path.c_str()), g_free);
  const std::string html = ExplainUnshowablePage(folder.get(), file.get(), problem);
  GBytes* bytes = g_bytes_new(html.data(), html.size());
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  g_bytes_unref(bytes);
  FinishWith(request, stream, static_cast<gint64>(html.size()), std::string(kHtml) + "; charset=UTF-8");
}

// The URI the program knows a request by, for the probe.
std::string ProgramUri(const char* uri) {
  const std::string own = FileUriFromDeckUri(uri, TheDeckFolder().fileUri);
  return own.empty() ? uri : own;
}

// The guess, or the view's default where the guess leaves it to the engine.
std::string ChosenCharset(WebKitURISchemeRequest* request, const std::string& guess) {
  if (!guess.empty()) return guess;
  WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
  return view ? webkit_settings_get_default_charset(webkit_web_view_get_settings(view)) : kEngineDefaultCharset;
}

// A page of the deck: the file, in its own charset, or its explanation.
void ServeDeckFile(WebKitURISchemeRequest* request, const char* uri, const std::string& relative) {
  const DeckFolder& deck = TheDeckFolder();
  PageFile file(deck, relative);
  const std::string path = deck.path + "/" + relative;
  if (file.problem() != PageProblem::None) {
    FxProbeLog("deck-refused %d %s", static_cast<int>(file.problem()), ProgramUri(uri).c_str());
    if (LooksLikePage(relative) || file.IsFolder()) {
      FxProbeLog("explanation %s", ProgramUri(uri).c_str());
      FinishWithExplanation(request, path, file.problem());
    } else {
      FinishWithFailure(request, uri);
    }
    return;
  }
  std::string type = ContentTypeOf(relative, file.fd());
  if (type == kHtml) {
    if (const auto charset = UndeclaredCharsetOf(file.fd())) type += "; charset=" + ChosenCharset(request, *charset);
  }
  FxProbeLog("deck-serves %s %s", type.c_str(), ProgramUri(uri).c_str());
  const PageFile::Contents contents = file.TakeContents();
  FinishWith(request, contents.stream, contents.length, type);
}

void OnDeckRequest(WebKitURISchemeRequest* request, gpointer) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  std::string path;
  if (PathAfter(uri, kDeckOrigin, &path)) {
    ServeDeckFile(request, uri, path);
  } else if (PathAfter(uri, kRefusedOrigin, &path)) {
    // A file: load the web process refused (WebProcessExtension.cpp).
    FxProbeLog("explanation file://%s", uri + std::strlen(kRefusedOrigin) - 1);
    FinishWithExplanation(request, "/" + path, PageProblem::Outside);
  } else {
    FinishWithFailure(request, uri);
  }
}

}  // namespace

void ServeDeck(WebKitWebContext* context) {
  webkit_web_context_register_uri_scheme(context, kDeckScheme, OnDeckRequest, nullptr, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_local(security, kDeckScheme);
  // The deck's pages read each other's files with fetch and XMLHttpRequest.
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kDeckScheme);
}

}  // namespace fxgtk
