#include "framework/gtk/deck/PageCharset.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "browser/PageEncoding.h"

namespace fxgtk {

namespace {

// Read in steps, so that a page with text beyond ASCII near its start costs
// one small read however large the file; each step twice the one before, so
// that a page whose text beyond ASCII starts late is looked through a few
// times, not once per small step.
constexpr size_t kFirstReadStep = 64 * 1024;
// A page's declaration stands in its head, at its start: the search for it
// ends here, whatever else the guess reads.
constexpr size_t kDeclarationSearchLimit = 1024 * 1024;

std::string ReadSample(int fd) {
  std::string sample;
  for (size_t step = kFirstReadStep; !IsEncodingSampleComplete(sample); step *= 2) {
    const size_t had = sample.size();
    const size_t want = std::min(step, kEncodingSampleLimit - had);
    sample.resize(had + want);
    const ssize_t got = pread(fd, &sample[had], want, static_cast<off_t>(had));
    if (got < 0 && errno == EINTR) {
      sample.resize(had);
      continue;
    }
    sample.resize(had + static_cast<size_t>(got > 0 ? got : 0));
    if (got <= 0) break;
  }
  return sample;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

bool DeclaresCharset(const std::string& firstBytes) {
  const std::string page = Lower(firstBytes);
  size_t at = 0;
  while ((at = page.find('<', at)) != std::string::npos) {
    if (page.compare(at, 4, "<!--") == 0) {
      at = page.find("-->", at + 4);
      if (at == std::string::npos) return false;
      continue;
    }
    if (page.compare(at, 5, "<body") == 0) return false;
    const size_t end = page.find('>', at);
    if (end == std::string::npos) return false;
    if (page.compare(at, 5, "<meta") == 0 && page.find("charset", at) < end) return true;
    at = end;
  }
  return false;
}

std::optional<std::string> UndeclaredCharsetOf(int fd) {
  const std::string sample = ReadSample(fd);
  const EncodingGuess guess = GuessUndeclaredEncoding(sample);
  // A byte-order mark decides over any declaration, in the engine as here.
  const bool byteOrderMark = guess.encoding == PageEncoding::Utf16Le || guess.encoding == PageEncoding::Utf16Be ||
                             (guess.encoding == PageEncoding::Utf8 && sample.compare(0, 3, "\xEF\xBB\xBF") == 0);
  if (!byteOrderMark && DeclaresCharset(sample.substr(0, kDeclarationSearchLimit))) return std::nullopt;
  const char* label = EncodingLabel(guess.encoding);
  return label ? label : std::string();
}

}  // namespace fxgtk
