#include "checker/TextDecoding.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace {

const std::string kUtf8Mark = "\xEF\xBB\xBF";
// What the engine shows for bytes its decoder cannot place: U+FFFD.
const std::string kReplacementCharacter = "\xEF\xBF\xBD";
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
const size_t kOutputStep = 4096;

class Converter {
 public:
  Converter(const std::string& to, const std::string& from) : m_handle(iconv_open(to.c_str(), from.c_str())) {}
  ~Converter() {
    if (m_handle != kNoConverter) iconv_close(m_handle);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool IsOpen() const { return m_handle != kNoConverter; }

  // Converts all of bytes. A byte the encoding cannot place is replaced
  // (when replacement is given) and the conversion goes on after it, as the
  // engine's decoder does; without a replacement it ends the conversion.
  bool Convert(const std::string& bytes, std::string& out, const std::string* replacement) {
    if (!IsOpen()) return false;
    out.clear();
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    std::vector<char> buffer(bytes.size() + kOutputStep);
    while (true) {
      char* outPtr = buffer.data();
      size_t outLeft = buffer.size();
      // Once the input is used up, a stateful encoding (ISO-2022-JP) shifts back.
      const size_t result = inLeft > 0 ? iconv(m_handle, &in, &inLeft, &outPtr, &outLeft)
                                       : iconv(m_handle, nullptr, nullptr, &outPtr, &outLeft);
      const int error = errno;
      out.append(buffer.data(), outPtr);
      if (result != static_cast<size_t>(-1)) {
        if (inLeft == 0 && outPtr == buffer.data()) return true;
        continue;
      }
      if (error == E2BIG) continue;
      if (replacement == nullptr) return false;
      // EILSEQ: a byte that starts no character here; EINVAL: a character cut
      // off by the end of the text.
      out += *replacement;
      if (inLeft == 0) return true;
      ++in;
      --inLeft;
      iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
    }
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
  return converter.Convert(bytes, out, &kReplacementCharacter) ? out : bytes;
}

bool EncodeFromUtf8(const std::string& utf8, const std::string& charset, std::string& out) {
  Converter converter(charset, "UTF-8");
  return converter.Convert(utf8, out, nullptr);
}
