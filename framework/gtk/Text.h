// Text conversions between the class library's wide strings and GTK's UTF-8,
// and between wide strings and file-system names: the core's own, which tools
// without a window (the deck checker) share, named here in the back end's
// namespace.
#pragma once

#include "framework/core/FileSystemName.h"
#include "framework/core/Utf8.h"

namespace fxgtk {

using fx::FromUtf8;
using fx::ToUtf8;
using ::FromFileSystemName;
using ::ToFileSystemName;

}  // namespace fxgtk
