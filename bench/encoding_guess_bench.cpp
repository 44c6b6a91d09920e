// What guessing an undeclared page's encoding costs on a 20 MB page, in the
// two places that guess:
//   program   the deck handler's UndeclaredCharsetOf(fd), run on the UI
//             thread before a page's response is sent: it reads the start
//             of the open file and guesses (the file is in the page cache)
//   checker   GuessUndeclaredEncoding on the whole page in memory, as the
//             deck checker calls it
// beside the time to read the whole file once, which the engine spends on
// any page anyway. Each figure is the median of several runs.
//
//   encoding_guess_bench [RUNS]
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "browser/PageEncoding.h"
#include "framework/gtk/deck/PageCharset.h"

namespace {

constexpr size_t kPageSize = 20 * 1000 * 1000;
constexpr int kDefaultRuns = 15;

// Japanese sentences in UTF-8 and in Shift_JIS (code page 932).
const char kUtf8Text[] = "漢字の読み方をおぼえよう。ひらがな、カタカナ、ＡＢＣ１２３、ー。\n";
const char kShiftJisText[] =
    "\x8a\xbf\x8e\x9a\x82\xcc\x93\xc7\x82\xdd\x95\xfb\x82\xf0\x82\xa8\x82\xda\x82\xa6\x82\xe6\x82\xa4"
    "\x81\x42\x82\xd0\x82\xe7\x82\xaa\x82\xc8\x81\x41\x83\x4a\x83\x5e\x83\x4a\x83\x69\x81\x41\n";

std::string Repeated(const std::string& unit, size_t size) {
  std::string out;
  out.reserve(size + unit.size());
  while (out.size() < size) out += unit;
  out.resize(size);
  return out;
}

// Bytes beyond ASCII that fit no encoding, as in a binary file named .html.
std::string Garbage(size_t size) {
  std::string out(size, '\0');
  uint32_t state = 12345;
  for (char& c : out) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(0x80 | ((state >> 16) & 0x7F));
  }
  return out;
}

struct Page {
  const char* name;
  std::string bytes;
};

std::vector<Page> Pages() {
  const std::string head = "<!DOCTYPE html><html><head><title>t</title></head><body><pre>\n";
  return {
      {"UTF-8 Japanese throughout", head + Repeated(kUtf8Text, kPageSize - head.size())},
      {"Shift_JIS Japanese throughout", head + Repeated(kShiftJisText, kPageSize - head.size())},
      {"UTF-8 after 1 MB of ASCII", head + std::string(1000 * 1000, 'a') + Repeated(kUtf8Text, kPageSize - 1000 * 1000)},
      {"ASCII only (the whole sample read)", head + std::string(kPageSize - head.size(), 'a')},
      {"bytes no encoding fits", head + Garbage(kPageSize - head.size())},
  };
}

double MedianMs(int runs, const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

size_t ReadWholeFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  std::vector<char> buffer(1 << 20);
  size_t total = 0;
  for (ssize_t got; (got = read(fd, buffer.data(), buffer.size())) > 0;) total += static_cast<size_t>(got);
  close(fd);
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRuns;
  char folder[] = "/tmp/encoding-guess-XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  const std::string path = std::string(folder) + "/page.html";

  std::printf("Guessing an undeclared page's encoding, %zu-byte pages, median of %d runs\n", kPageSize, runs);
  std::printf("%-36s %12s %14s %14s %10s\n", "page", "guess", "program (ms)", "checker (ms)", "read (ms)");
  for (const Page& page : Pages()) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(page.bytes.data(), 1, page.bytes.size(), file) != page.bytes.size()) return 1;
    std::fclose(file);
    ReadWholeFile(path);  // into the page cache, as the engine leaves it

    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 1;
    std::string guessed;
    const double program =
        MedianMs(runs, [&] { guessed = fxgtk::UndeclaredCharsetOf(fd).value_or("(declared)"); });
    close(fd);
    const double checker = MedianMs(runs, [&] { GuessUndeclaredEncoding(page.bytes); });
    size_t readBytes = 0;
    const double read = MedianMs(runs, [&] { readBytes = ReadWholeFile(path); });
    if (readBytes != page.bytes.size()) return 1;
    std::printf("%-36s %12s %14.3f %14.3f %10.3f\n", page.name, guessed.empty() ? "(default)" : guessed.c_str(),
                program, checker, read);
  }
  unlink(path.c_str());
  rmdir(folder);
  return 0;
}
