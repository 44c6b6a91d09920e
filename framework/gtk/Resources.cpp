/*
 * Reads the resource blob linked into the program. The blob is parsed once, on first use, into one
 * list of entries. Dialog templates, strings and icons are all looked up in that list by 16-bit
 * id. A blob that fails to parse gives an empty list, so every lookup then finds nothing.
 */
#include "framework/gtk/Resources.h"

#include <cstddef>
#include <map>
#include <memory>

#include "framework/core/Backend.h"
#include "framework/core/Probe.h"
#include "framework/core/String.h"
#include "framework/core/WinApp.h"

// The compiled resource script, embedded by the build.
extern const unsigned char fx_resource_blob[];
extern const std::size_t fx_resource_blob_size;

namespace fxgtk {

const std::vector<fx::ResourceEntry>& AppResources() {
  static const std::vector<fx::ResourceEntry> entries = [] {
    auto parsed = fx::ParseResFile(fx_resource_blob, fx_resource_blob_size).value_or(std::vector<fx::ResourceEntry>());
    FxProbeStartupPhase("resources-read");
    return parsed;
  }();
  return entries;
}

std::optional<fx::DialogTemplate> FindDialogTemplate(UINT id) {
  const fx::ResourceEntry* entry = fx::FindResourceEntry(AppResources(), RT_DIALOG, static_cast<std::uint16_t>(id));
  if (entry == nullptr) return std::nullopt;
  return fx::ParseDialogTemplate(entry->data.data(), entry->data.size());
}

GdkPixbuf* IconPixbuf(HICON hIcon) { return hIcon ? hIcon->pixbuf : nullptr; }

}  // namespace fxgtk

bool FxLoadResourceString(UINT nID, std::wstring& text) {
  const auto found = fx::FindString(fxgtk::AppResources(), static_cast<std::uint16_t>(nID));
  if (!found) return false;
  text = fx::ToWide(*found);
  return true;
}

// Icons loaded from the resources are shared for the life of the process and
// never destroyed, like the system's shared icons.
HICON FxLoadIcon(UINT nIDResource) {
  // Keyed by resource id, so loading the same icon twice returns the same handle; an id that is
  // not found is not stored and is looked up again next time.
  static std::map<UINT, std::unique_ptr<HICON__>> loaded;
  auto it = loaded.find(nIDResource);
  if (it != loaded.end()) return it->second.get();

  const auto image = fx::FindIcon(fxgtk::AppResources(), static_cast<std::uint16_t>(nIDResource));
  if (!image) return nullptr;
  GBytes* bytes = g_bytes_new(image->rgba.data(), image->rgba.size());
  // The pixels are taken as 8-bit RGBA with alpha, each row width × 4 bytes, so a 32-pixel-wide
  // icon has 128-byte rows.
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, image->width,
                                                image->height, image->width * 4);
  g_bytes_unref(bytes);
  auto& icon = loaded[nIDResource];
  icon = std::make_unique<HICON__>(pixbuf);
  return icon.get();
}
