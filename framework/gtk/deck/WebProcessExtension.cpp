// The program's extension of the engine's web process, which sees every
// request of every page, frames and subresources alike, before it is sent.
// No file: request leaves this process: the network process that would
// read it is not confined by the web process's sandbox, so a page could
// otherwise load the learner's files, devices and FIFOs. A file: URI inside
// the deck folder (a page that writes its own absolute address) is asked
// for under the deck's scheme instead, where the program's handler decides
// it like any other page of the deck (DeckScheme.h); any other file: URI is
// asked for under the refused origin, which explains it in the frame that
// asked.
//
// The program passes, as the extension's initialisation data, the deck
// folder's path as bytes: a folder's name need not be UTF-8.
#include <gio/gio.h>
#include <webkit2/webkit-web-extension.h>

#include <memory>
#include <string>

#include "browser/DeckAddress.h"

namespace {

using GString = std::unique_ptr<gchar, decltype(&g_free)>;

std::string g_deckFolder;

// The path's bytes percent-escaped, '/' kept.
std::string Escaped(const std::string& path) {
  const GString escaped(g_uri_escape_bytes(reinterpret_cast<const guint8*>(path.data()), path.size(), "/"),
                        g_free);
  return escaped.get();
}

// Where a file: URI is asked for instead.
std::string Replacement(const std::string& uri) {
  const size_t suffixAt = uri.find_first_of("?#");
  const std::string suffix = suffixAt == std::string::npos ? std::string() : uri.substr(suffixAt);
  const GString path(g_filename_from_uri(uri.substr(0, suffixAt).c_str(), nullptr, nullptr), g_free);
  const std::string bytes = path ? path.get() : std::string();
  const std::string inside = g_deckFolder == "/" ? "/" : g_deckFolder + "/";
  if (!g_deckFolder.empty() && bytes.compare(0, inside.size(), inside) == 0)
    return kDeckOrigin + Escaped(bytes.substr(inside.size())) + suffix;
  return kRefusedOrigin + Escaped(bytes.empty() ? bytes : bytes.substr(1));
}

gboolean OnSendRequest(WebKitWebPage*, WebKitURIRequest* request, WebKitURIResponse*, gpointer) {
  const char* uri = webkit_uri_request_get_uri(request);
  if (uri == nullptr) return FALSE;
  const GString scheme(g_uri_parse_scheme(uri), g_free);
  if (scheme && g_ascii_strcasecmp(scheme.get(), "file") == 0)
    webkit_uri_request_set_uri(request, Replacement(uri).c_str());
  return FALSE;
}

void OnPageCreated(WebKitWebExtension*, WebKitWebPage* page, gpointer) {
  g_signal_connect(page, "send-request", G_CALLBACK(OnSendRequest), nullptr);
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize_with_user_data(WebKitWebExtension* extension,
                                                                                const GVariant* data) {
  const gchar* folder = nullptr;
  g_variant_get(const_cast<GVariant*>(data), "(^&ay)", &folder);
  g_deckFolder = folder;
  g_signal_connect(extension, "page-created", G_CALLBACK(OnPageCreated), nullptr);
}
