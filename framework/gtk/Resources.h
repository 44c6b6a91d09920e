// The program's resources on GTK: the compiled resource script linked into the
// program, read with the portable resource reader.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <optional>
#include <vector>

#include "framework/core/Platform.h"
#include "framework/core/resources/ResourceData.h"

struct HICON__ {
  explicit HICON__(GdkPixbuf* image) : pixbuf(image) {}
  ~HICON__() {
    if (pixbuf != nullptr) g_object_unref(pixbuf);
  }
  HICON__(const HICON__&) = delete;
  HICON__& operator=(const HICON__&) = delete;

  GdkPixbuf* pixbuf;
};

namespace fxgtk {

const std::vector<fx::ResourceEntry>& AppResources();
std::optional<fx::DialogTemplate> FindDialogTemplate(UINT id);
GdkPixbuf* IconPixbuf(HICON hIcon);

}  // namespace fxgtk
