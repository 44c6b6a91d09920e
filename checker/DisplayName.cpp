/*
 * Passes names that are already UTF-8 through unchanged and asks GLib for a display form of the
 * rest, freeing GLib's buffer with g_free.
 */
#include "checker/DisplayName.h"

#include <glib.h>

#include <memory>

std::string DisplayName(const std::string& fileSystemName) {
  if (IsValidUtf8(fileSystemName)) return fileSystemName;
  std::unique_ptr<gchar, decltype(&g_free)> shown(g_filename_display_name(fileSystemName.c_str()), g_free);
  return shown ? shown.get() : std::string();
}

bool IsValidUtf8(const std::string& text) {
  return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
}
