#include "framework/gtk/WebProcessExtension.h"

#include <memory>
#include <string>

#include "framework/core/Probe.h"
#include "framework/gtk/deck/DeckFolder.h"

namespace fxgtk {

namespace {

constexpr char kWebProcessExtension[] = "libvelmora-web-process.so";

// Where the extension is: beside the program in its build tree, else in the
// library folder of the installation it belongs to.
std::string WebProcessExtensionFolder() {
  const std::unique_ptr<gchar, decltype(&g_free)> program(g_file_read_link("/proc/self/exe", nullptr), g_free);
  if (!program) return {};
  const std::unique_ptr<gchar, decltype(&g_free)> folder(g_path_get_dirname(program.get()), g_free);
  for (const char* relative : {"web-process", "../lib/velmora/web-process"}) {
    const std::unique_ptr<gchar, decltype(&g_free)> candidate(
        g_build_filename(folder.get(), relative, kWebProcessExtension, nullptr), g_free);
    if (g_file_test(candidate.get(), G_FILE_TEST_IS_REGULAR)) {
      const std::unique_ptr<gchar, decltype(&g_free)> found(g_path_get_dirname(candidate.get()), g_free);
      const std::unique_ptr<gchar, decltype(&g_free)> canonical(g_canonicalize_filename(found.get(), nullptr),
                                                                g_free);
      return canonical.get();
    }
  }
  return {};
}

bool g_webProcessExplainsPages = false;

}  // namespace

// The extension learns the deck folder from the program's one reading of it.
void LoadWebProcessExtension(WebKitWebContext* context) {
  const std::string folder = WebProcessExtensionFolder();
  if (folder.empty()) {
    FxProbeLog("web-process extension missing");
    return;
  }
  webkit_web_context_set_web_extensions_directory(context, folder.c_str());
  webkit_web_context_set_web_extensions_initialization_user_data(context,
                                                                 g_variant_new("(^ay)", TheDeckFolder().path.c_str()));
  g_webProcessExplainsPages = true;
}

bool WebProcessExplainsPages() { return g_webProcessExplainsPages; }

}  // namespace fxgtk
