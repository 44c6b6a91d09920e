#include "framework/gtk/Text.h"

#include <glib.h>

namespace fxgtk {

std::string ToUtf8(const wchar_t* text) {
  if (text == nullptr) return std::string();
  static_assert(sizeof(wchar_t) == sizeof(gunichar), "wide strings are UTF-32 here");
  gchar* utf8 = g_ucs4_to_utf8(reinterpret_cast<const gunichar*>(text), -1, nullptr, nullptr, nullptr);
  std::string out = utf8 ? utf8 : "";
  g_free(utf8);
  return out;
}

std::wstring FromUtf8(const char* text) {
  if (text == nullptr) return std::wstring();
  // Invalid UTF-8 (a file name in another encoding, say) is read as Latin-1
  // rather than dropped, so no character silently disappears.
  gunichar* ucs4 = g_utf8_to_ucs4(text, -1, nullptr, nullptr, nullptr);
  if (ucs4 == nullptr) {
    std::wstring out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) out += *p;
    return out;
  }
  std::wstring out(reinterpret_cast<const wchar_t*>(ucs4));
  g_free(ucs4);
  return out;
}

}  // namespace fxgtk
