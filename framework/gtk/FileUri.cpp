#include "framework/gtk/FileUri.h"

#include <glib.h>

#include "framework/gtk/Text.h"

namespace fxgtk {

std::string ToEngineUri(const std::wstring& url) {
  static const std::wstring kScheme = L"file://";
  const size_t separator = url.rfind(L'\\');
  if (url.compare(0, kScheme.size(), kScheme) != 0 || separator == std::wstring::npos ||
      separator < kScheme.size())
    return ToUtf8(url);

  std::wstring path = url.substr(kScheme.size(), separator - kScheme.size());
  // The folder already ends in a separator at the file-system root.
  if (path.empty() || path.back() != L'/') path += L'/';
  path += url.substr(separator + 1);
  if (path.front() != L'/') path.insert(path.begin(), L'/');

  gchar* uri = g_filename_to_uri(ToFileSystemName(path).c_str(), nullptr, nullptr);
  // If GLib cannot convert the path, the URL goes on as plain UTF-8.
  std::string out = uri ? uri : ToUtf8(url);
  g_free(uri);
  return out;
}

std::string FileSystemPathOf(const char* uri) {
  if (uri == nullptr) return std::string();
  const std::string whole = uri;
  // Everything from the first '?' or '#' on is cut off, so only the file part is converted.
  const std::string withoutQuery = whole.substr(0, whole.find_first_of("?#"));
  gchar* path = g_filename_from_uri(withoutQuery.c_str(), nullptr, nullptr);
  std::string out = path ? path : "";
  g_free(path);
  return out;
}

}  // namespace fxgtk
