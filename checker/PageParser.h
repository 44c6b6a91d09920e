// Reads a page's markup with libxml2's HTML parser, which recovers from the
// markup real pages have, decodes legacy encodings (Shift_JIS, EUC-JP…)
// through iconv, and keeps each element's line.
#pragma once

#include <string>

#include "checker/PageFacts.h"

// The page's facts from its bytes. A page that declares no encoding and has
// no byte-order mark is read as windows-1252, as the engine reads it.
PageFacts ParsePage(const std::string& bytes);
