// One navigation-rule decision (FindNavigationRule) for URLs from 20 to 4,000
// characters. The decision runs in the engine's before-navigation hook, on
// every navigation the content makes; it must grow no worse than linearly with
// the URL's length.
//
// Every URL has the shape the Linux engine reports: "file://" + the folder
// percent-encoded (part ASCII, part Japanese) + '/' + a tail, half folder and
// half tail. The families:
//   inside_page      inside the content folder, the page name last ("menu2.html",
//                    the last rule of the table, so every earlier name is
//                    searched for through the whole tail first)
//   inside_no_page   inside the content folder, no page name (refused)
//   outside_page     the same URL, but the content folder differs in its last
//                    character: the folder comparison runs to the end, fails,
//                    and the whole URL is searched
//   outside_no_page  as above, with no page name
//   near_misses      inside, a tail of "menu.htm/" repeated: a partial match of
//                    a page name at every ninth character
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "browser/NavigationRules.h"

namespace {

enum class Family { InsidePage, InsideNoPage, OutsidePage, OutsideNoPage, NearMisses };

struct RuleCase {
  std::wstring url;
  std::wstring folder;
  NavigationRule expected;
};

const wchar_t kScheme[] = L"file://";
const wchar_t kPageName[] = L"menu2.html";
const wchar_t kOtherFile[] = L"card.png";
const wchar_t kFolderCycle[] = L"/くらしの漢字/deck";
const wchar_t kTailCycle[] = L"study/";
const wchar_t kNearMissCycle[] = L"menu.htm/";

// The URL form of one folder character: ASCII as it is, anything else as the
// percent-encoded bytes of its UTF-8 form (the characters used here are all
// in the Basic Multilingual Plane).
std::wstring Encode(wchar_t c) {
  const unsigned long cp = static_cast<unsigned long>(c);
  if (cp < 0x80) return std::wstring(1, c);
  unsigned char bytes[3];
  size_t count = 0;
  if (cp < 0x800) {
    bytes[count++] = static_cast<unsigned char>(0xC0 | (cp >> 6));
  } else {
    bytes[count++] = static_cast<unsigned char>(0xE0 | (cp >> 12));
    bytes[count++] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
  }
  bytes[count++] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
  static const wchar_t kHex[] = L"0123456789ABCDEF";
  std::wstring out;
  for (size_t i = 0; i < count; ++i) {
    out += L'%';
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 0xF];
  }
  return out;
}

// Grows the folder from kFolderCycle until its URL form is exactly budget
// characters long (ASCII fills what a whole Japanese character would not).
void GrowFolder(size_t budget, std::wstring& folder, std::wstring& encoded) {
  const std::wstring cycle = kFolderCycle;
  for (size_t i = 0;; ++i) {
    const wchar_t c = cycle[i % cycle.size()];
    const std::wstring e = Encode(c);
    if (encoded.size() + e.size() > budget) break;
    folder += c;
    encoded += e;
  }
  while (encoded.size() < budget) {
    folder += L'x';
    encoded += L'x';
  }
  // A trailing separator would be dropped from the folder: keep the length.
  if (folder.back() == L'/') folder.back() = encoded.back() = L'x';
}

std::wstring Repeat(const std::wstring& cycle, size_t length) {
  std::wstring out;
  while (out.size() < length) out += cycle[out.size() % cycle.size()];
  return out;
}

RuleCase MakeCase(Family family, size_t length) {
  const bool page = family == Family::InsidePage || family == Family::OutsidePage;
  const bool inside = family != Family::OutsidePage && family != Family::OutsideNoPage;
  const std::wstring suffix = page ? kPageName : kOtherFile;
  const std::wstring scheme = kScheme;

  // "file://" + folder + '/' + tail: what is left after the fixed parts goes
  // half to the folder, half to the tail.
  const size_t fixed = scheme.size() + 1 + suffix.size();
  const size_t rest = length > fixed ? length - fixed : 1;
  std::wstring folder, encoded;
  GrowFolder(rest / 2 > 0 ? rest / 2 : 1, folder, encoded);
  const size_t fillerLength = length - scheme.size() - encoded.size() - 1 - suffix.size();
  const std::wstring filler =
      Repeat(family == Family::NearMisses ? kNearMissCycle : kTailCycle, fillerLength);

  RuleCase c;
  c.url = scheme + encoded + L'/' + filler + suffix;
  c.folder = folder;
  if (!inside) c.folder.back() = c.folder.back() == L'y' ? L'z' : L'y';
  c.expected = page ? NavigationRule::Menu : NavigationRule::Refuse;
  return c;
}

void BM_FindNavigationRule(benchmark::State& state, Family family) {
  const size_t length = static_cast<size_t>(state.range(0));
  const RuleCase c = MakeCase(family, length);
  // The benchmark measures the decision it claims to measure, or nothing.
  if (c.url.size() != length) {
    state.SkipWithError("the URL does not have the requested length");
    return;
  }
  if (FindNavigationRule(c.url, c.folder) != c.expected) {
    state.SkipWithError("the rule decision is not the expected one");
    return;
  }
  const bool inside = family != Family::OutsidePage && family != Family::OutsideNoPage;
  if ((ContentFolderPrefixLength(c.url, c.folder) != 0) != inside) {
    state.SkipWithError("the URL is not on the expected side of the content folder");
    return;
  }
  for (auto _ : state) {
    NavigationRule rule = FindNavigationRule(c.url, c.folder);
    benchmark::DoNotOptimize(rule);
  }
  state.SetComplexityN(state.range(0));
}

void UrlLengths(benchmark::internal::Benchmark* b) {
  for (int length : {20, 100, 500, 1000, 2000, 4000}) b->Arg(length);
}

}  // namespace

BENCHMARK_CAPTURE(BM_FindNavigationRule, inside_page, Family::InsidePage)
    ->Apply(UrlLengths)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_FindNavigationRule, inside_no_page, Family::InsideNoPage)
    ->Apply(UrlLengths)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_FindNavigationRule, outside_page, Family::OutsidePage)
    ->Apply(UrlLengths)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_FindNavigationRule, outside_no_page, Family::OutsideNoPage)
    ->Apply(UrlLengths)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_FindNavigationRule, near_misses, Family::NearMisses)
    ->Apply(UrlLengths)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
