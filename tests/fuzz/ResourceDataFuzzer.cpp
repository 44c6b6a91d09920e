// Fuzzes the resource reader: whatever the bytes, parsing ends without
// reading out of bounds, and what it returns is self-consistent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "framework/core/resources/ResourceData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (const auto entries = fx::ParseResFile(data, size)) {
    for (const fx::ResourceEntry& e : *entries)
      if (e.data.size() > size) std::abort();
    fx::FindString(*entries, 101);
    fx::FindIcon(*entries, 128);
  }
  if (const auto dialog = fx::ParseDialogTemplate(data, size)) {
    for (const fx::DialogItem& item : dialog->items)
      if (item.creationData.size() > size) std::abort();
  }
  return 0;
}
