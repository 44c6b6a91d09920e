// What a page's markup says that matters to the program: where it navigates,
// which scripts it runs, and how it declares its encoding and layout mode.
#pragma once

#include <string>
#include <vector>

// A navigation target written in the markup.
struct PageReference {
  std::string element;    // "a", "area", "frame", "iframe", "form", "meta"
  std::string attribute;  // "href", "src", "action", "content"
  std::string value;      // the reference as written, characters decoded (UTF-8)
  std::string window;     // the target attribute: "" for the page's own window
  int line = 0;
};

// Script text the page runs: a <script> element's body or an event handler.
struct PageScript {
  std::string origin;  // "script" or the handler's attribute ("onclick")
  std::string text;
  int line = 0;  // where the text begins
};

// A <script src> element.
struct LinkedScript {
  std::string src;
  std::string charset;  // the element's charset attribute, if any
  int line = 0;
};

// The page's first words read in one encoding.
struct EncodingReading {
  std::string label;       // the encoding as the engine names it ("Shift_JIS")
  std::string firstWords;  // UTF-8
};

// How the page's bytes become text.
struct PageEncodingFacts {
  std::string declaredCharset;  // from a meta element; empty when there is none
  std::string encoding;         // what the engine reads the page in (an iconv name); "" unknown
  std::string encodingLabel;    // the same as the engine names it ("Shift_JIS")
  bool encodingGuessed = false; // the page declares none: the program's guess from its bytes
  bool nothingFits = false;     // ...which found no encoding that reads it well
  bool asciiOnly = false;       // ...or found nothing beyond ASCII to guess from
  bool byteOrderMark = false;   // a BOM decides the encoding just as well
  // ...whose sample was all ASCII while text beyond ASCII follows it: the
  // guess never saw the page's text, and the engine's default reads it.
  bool textBeyondSample = false;
  // The page's first words as the engine reads them: from the first text
  // beyond ASCII on, else from the start (UTF-8).
  std::string firstWords;
  // Where the guess is uncertain, the same words in each other encoding that
  // reads them just as well.
  std::vector<EncodingReading> otherReadings;
  // A declared encoding the bytes do not fit: the encoding they do fit, and
  // the words read in it ("" when the declaration fits, or nothing else does).
  EncodingReading bytesFit;
};

struct PageFacts : PageEncodingFacts {
  int headLine = 1;  // where a missing declaration belongs

  bool xuaCompatible = false;         // a meta http-equiv="X-UA-Compatible" exists
  bool xuaCompatibleTooLate = false;  // it follows an element other than title and meta
  int xuaCompatibleLine = 0;

  std::string baseHref;  // the first <base href>, if any
  std::string baseTarget;
  std::vector<std::string> frameNames;

  std::vector<PageReference> references;
  std::vector<PageScript> scripts;
  std::vector<LinkedScript> linkedScripts;
};
