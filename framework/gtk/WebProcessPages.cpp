// Runs inside the engine's web process, which alone knows which frame a
// load is for. A page document of the content folder that cannot be shown
// (missing, a folder, a FIFO or a device) is asked for under the program's
// explanation scheme instead, so the explanation appears in the frame that
// asked for the page, and neither that frame nor any other waits on a file
// that is not a plain one. Loads outside the content folder are left alone:
// in the sandbox this process sees only that folder.
//
// The program passes, as the extension's initialisation data, the content
// folder's path and the path it shows the engine for it (FolderAlias.h),
// both as bytes: a folder's name need not be UTF-8.
#include <gio/gio.h>
#include <sys/stat.h>
#include <webkit2/webkit-web-extension.h>

#include <cstring>
#include <memory>
#include <string>

#include "framework/gtk/ExplanationScheme.h"

namespace {

struct ContentFolder {
  std::string path;   // "/…/folder"
  std::string alias;  // what the engine is shown instead, or empty
};

ContentFolder g_folder;

// The rest of path after folder and a slash, if path is inside folder.
bool Inside(const std::string& path, const std::string& folder, std::string* rest) {
  if (folder.empty() || path.size() <= folder.size() + 1 || path.compare(0, folder.size(), folder) != 0 ||
      path[folder.size()] != '/')
    return false;
  *rest = path.substr(folder.size() + 1);
  return true;
}

// True for a URI of the content folder that names something there other
// than a plain file, or a page (a name with ".htm" in it) that is not
// there. A missing image or script keeps the engine's own failure, which
// the page may be waiting for; the load requests of this process carry
// nothing else that tells a document from what a document uses.
bool IsUnshowablePage(const char* uri) {
  const std::string whole(uri);
  const std::string withoutSuffix = whole.substr(0, whole.find_first_of("?#"));
  std::unique_ptr<gchar, decltype(&g_free)> path(g_filename_from_uri(withoutSuffix.c_str(), nullptr, nullptr),
                                                 g_free);
  if (!path) return false;
  std::string rest;
  if (!Inside(path.get(), g_folder.alias, &rest) && !Inside(path.get(), g_folder.path, &rest)) return false;
  const std::string page = g_folder.path + "/" + rest;
  struct stat info;
  if (stat(page.c_str(), &info) == 0) return !S_ISREG(info.st_mode);
  const std::unique_ptr<gchar, decltype(&g_free)> name(g_path_get_basename(page.c_str()), g_free);
  const std::unique_ptr<gchar, decltype(&g_free)> lower(g_ascii_strdown(name.get(), -1), g_free);
  return std::strstr(lower.get(), ".htm") != nullptr;
}

gboolean OnSendRequest(WebKitWebPage*, WebKitURIRequest* request, WebKitURIResponse*, gpointer) {
  const char* uri = webkit_uri_request_get_uri(request);
  if (uri != nullptr && g_str_has_prefix(uri, "file:") && IsUnshowablePage(uri)) {
    const std::string explanation = std::string(fxgtk::kExplanationScheme) + ":" + uri;
    webkit_uri_request_set_uri(request, explanation.c_str());
  }
  return FALSE;
}

void OnPageCreated(WebKitWebExtension*, WebKitWebPage* page, gpointer) {
  g_signal_connect(page, "send-request", G_CALLBACK(OnSendRequest), nullptr);
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize_with_user_data(WebKitWebExtension* extension,
                                                                                const GVariant* data) {
  const gchar* path = nullptr;
  const gchar* alias = nullptr;
  g_variant_get(const_cast<GVariant*>(data), "(^&ay^&ay)", &path, &alias);
  g_folder.path = path;
  g_folder.alias = alias;
  g_signal_connect(extension, "page-created", G_CALLBACK(OnPageCreated), nullptr);
}
