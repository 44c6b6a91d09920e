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

namespace {
constexpr wchar_t kFirstEscapedByte = 0xDC80;  // stands for byte 0x80
constexpr wchar_t kLastEscapedByte = 0xDCFF;   // stands for byte 0xFF
constexpr unsigned char kFirstNonAsciiByte = 0x80;
}  // namespace

std::wstring FromFileSystemName(const char* name) {
  std::wstring out;
  if (name == nullptr) return out;
  const char* p = name;
  while (*p != '\0') {
    const gunichar c = g_utf8_get_char_validated(p, -1);
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
      const auto byte = static_cast<unsigned char>(*p);
      out += static_cast<wchar_t>(kFirstEscapedByte + (byte - kFirstNonAsciiByte));
      ++p;
    } else {
      out += static_cast<wchar_t>(c);
      p = g_utf8_next_char(p);
    }
  }
  return out;
}

std::string ToFileSystemName(const std::wstring& text) {
  std::string out;
  for (const wchar_t c : text) {
    if (c >= kFirstEscapedByte && c <= kLastEscapedByte) {
      out += static_cast<char>(kFirstNonAsciiByte + (c - kFirstEscapedByte));
    } else {
      char utf8[6];
      out.append(utf8, g_unichar_to_utf8(static_cast<gunichar>(c), utf8));
    }
  }
  return out;
}

}  // namespace fxgtk
