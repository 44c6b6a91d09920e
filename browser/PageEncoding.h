// The encoding a page that declares none is read in. The study material comes
// from Japanese Windows systems, whose browser reads such pages by looking at
// their bytes; the engine's own default (Latin-1) turns them into mojibake.
// The Linux program and the deck checker both guess here, so the checker
// reports the very encoding the program will read a page in.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

enum class PageEncoding {
  EngineDefault,  // ASCII only, or no candidate reads the bytes well
  Utf8,
  ShiftJis,  // as code page 932, the way Japanese Windows reads it
  EucJp,
  Iso2022Jp,
  Utf16Le,  // only ever from a byte-order mark
  Utf16Be,
};

struct EncodingGuess {
  PageEncoding encoding = PageEncoding::EngineDefault;
  // The page has text beyond ASCII that no candidate reads well: it is shown
  // in the engine's default, and the checker warns.
  bool nothingFits = false;
  // Other encodings that read the page's text just as plausibly: there is
  // too little of it beyond ASCII to tell them apart (a word of one or two
  // characters), so the guess may be wrong. Empty when the guess is clear.
  std::vector<PageEncoding> alsoFits;
  // Everything the guess looked at is ASCII, but the page has more after the
  // sample limit that is not: its text was never seen, and the page is read
  // in the engine's default. (Only known when given more than the sample.)
  bool textBeyondSample = false;
};

// The guess looks at no more of a page than this: a page whose first 16 MiB
// are ASCII is left to the engine's default. Pages put their Japanese after
// megabytes of ASCII (an inline image, a long index), so the guess looks that
// far; it is a bound all the same, since the program reads the sample on its
// UI thread and holds it in memory. Reading and guessing a whole sample of
// ASCII from the page cache took 32 ms (median of 21, encoding_guess_bench),
// Japanese after a megabyte of ASCII under 1 ms.
constexpr size_t kEncodingSampleLimit = 16 * 1024 * 1024;
// How much text from the first byte beyond ASCII on is weighed.
constexpr size_t kEncodingWindow = 64 * 1024;

// The guess from a page's first bytes (any more than kEncodingSampleLimit are
// not looked at). A byte-order mark decides; otherwise the best fit among
// UTF-8, Shift_JIS, EUC-JP and ISO-2022-JP, tolerating a few invalid bytes.
// Half-width katakana that is just as good EUC-JP is taken as Shift_JIS, as a
// Japanese system takes it. A page's own declaration wins over any guess; that
// is for the engine (or the checker's parser) to see.
EncodingGuess GuessUndeclaredEncoding(std::string_view bytes);

// The encoding a page's text, looked at as the guess looks at it, reads
// clearly better in than in declared (UTF-8, Shift_JIS or EUC-JP): declared
// leaves bytes it cannot place or makes characters no Japanese page is made
// of, where the other reads the text well. EngineDefault when declared reads
// it as well as any, when there is too little text to tell, and for
// encodings the guess has no reading of.
PageEncoding EncodingFittingBetterThan(std::string_view bytes, PageEncoding declared);

// A page's declaration stands in its head, at its start: the search for it
// ends here, whatever else the guess reads.
constexpr size_t kDeclarationSearchLimit = 1024 * 1024;

// Whether the page's first bytes declare a charset in the page's head (a
// <meta charset> or a <meta http-equiv> with "charset=" in its content);
// comments are skipped, and the search ends at <body>. A page that does not
// is given the guess by the program, which the engine then follows over any
// later declaration; the deck checker asks the same.
bool DeclaresCharset(std::string_view firstBytes);

// Whether a page's first bytes hold all the guess will look at, so that a
// reader can stop early: a whole window past the first byte beyond ASCII, or
// the sample limit.
bool IsEncodingSampleComplete(std::string_view firstBytes);

// The encoding's label as the engine and the web name it ("Shift_JIS");
// nullptr for the engine's default.
const char* EncodingLabel(PageEncoding encoding);
