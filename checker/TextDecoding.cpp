#include "checker/TextDecoding.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace {

const std::string kUtf8Mark = "\xEF\xBB\xBF";
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

class Converter {
 public:
  Converter(const std::string& to, const std::string& from) : m_handle(iconv_open(to.c_str(), from.c_str())) {}
  ~Converter() {
    if (m_handle != kNoConverter) iconv_close(m_handle);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Convert(const std::string& bytes, std::string& out) {
    if (m_handle == kNoConverter) return false;
    // No conversion here grows text more than fourfold.
    const size_t kMaxGrowth = 4;
    std::vector<char> buffer(bytes.size() * kMaxGrowth + 1);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* outPtr = buffer.data();
    size_t outLeft = buffer.size();
    if (iconv(m_handle, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return false;
    // Stateful encodings (ISO-2022-JP) end by shifting back.
    if (iconv(m_handle, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1)) return false;
    out.assign(buffer.data(), outPtr);
    return true;
  }

 private:
  iconv_t m_handle;
};

}  // namespace

std::string DecodeToUtf8(const std::string& bytes, const std::string& charset) {
  if (bytes.compare(0, kUtf8Mark.size(), kUtf8Mark) == 0) return bytes.substr(kUtf8Mark.size());
  if (charset.empty()) return bytes;
  std::string out;
  Converter converter("UTF-8", charset);
  return converter.Convert(bytes, out) ? out : bytes;
}

bool EncodeFromUtf8(const std::string& utf8, const std::string& charset, std::string& out) {
  Converter converter(charset, "UTF-8");
  return converter.Convert(utf8, out);
}
