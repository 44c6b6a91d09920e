#include "framework/gtk/deck/PageCharset.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "browser/PageEncoding.h"

namespace fxgtk {

namespace {

// Read in steps, so that a page with text beyond ASCII near its start costs
// one small read however large the file; each step twice the one before, so
// that a page whose text beyond ASCII starts late is looked through a few
// times, not once per small step.
constexpr size_t kFirstReadStep = 64 * 1024;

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

}  // namespace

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
