// The addresses the Linux engine is given for the deck's pages. The engine
// never sees a file: URI of the deck: its pages are served under an origin of
// the program's own ("velmora://deck/<path in the deck>"), so that each
// response carries the page's own charset, every page of the deck is one
// origin (frames script each other) and one handler decides what may load.
// Everything the program decides by URL (the navigation rules, the probe,
// the deck checker) sees the page's file: URI, as the program writes page
// URLs; the two forms are turned into each other here and nowhere else.
#pragma once

#include <string>

// The scheme the program serves, and its two hosts: the deck's pages, and
// the place a load refused before it reached the disk is explained.
constexpr char kDeckScheme[] = "velmora";
constexpr char kDeckOrigin[] = "velmora://deck/";
constexpr char kRefusedOrigin[] = "velmora://refused/";

// For a file: URI inside the folder whose file: URI is folderUri (ending in
// '/'), the same page under the deck origin, query and fragment kept; empty
// for any other URI. The path after the folder is kept as it is written,
// percent-escapes and all: the handler reads it as the file system's bytes.
std::string DeckUriFromFileUri(const std::string& fileUri, const std::string& folderUri);

// The file: URI the program knows a deck URI by; empty for any other URI.
std::string FileUriFromDeckUri(const std::string& deckUri, const std::string& folderUri);
