/*
 * Maps a charset label to an iconv name by trimming it, lowering its ASCII letters and looking it
 * up in fixed alias groups; an unknown label comes back trimmed but with its case kept.
 */
#include "checker/EngineEncoding.h"

#include "checker/AsciiText.h"

namespace {

struct LabelGroup {
  const char* encoding;
  // At most nine aliases per group, since the tenth slot must hold the ending nullptr.
  const char* labels[10];  // lower case, ended by nullptr
};

const char kUtf8[] = "UTF-8";

// Every Latin-1 and ASCII alias lands on CP1252, so " ISO-8859-1 " becomes "CP1252".
const LabelGroup kGroups[] = {
    {kUtf8, {"utf-8", "utf8", "unicode-1-1-utf-8", nullptr}},
    {"CP932",
     {"shift_jis", "shift-jis", "sjis", "x-sjis", "ms_kanji", "ms932", "windows-31j", "csshiftjis",
      nullptr}},
    {"EUC-JP", {"euc-jp", "x-euc-jp", "cseucpkdfmtjapanese", nullptr}},
    {"ISO-2022-JP", {"iso-2022-jp", "csiso2022jp", nullptr}},
    {"CP1252",
     {"windows-1252", "iso-8859-1", "iso8859-1", "latin1", "l1", "us-ascii", "ascii", "cp1252",
      "x-cp1252", nullptr}},
};

// An all-blank label yields "", which EngineEncoding then returns unchanged.
std::string Trimmed(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t\r\n\f");
  if (begin == std::string::npos) return std::string();
  return text.substr(begin, text.find_last_not_of(" \t\r\n\f") - begin + 1);
}

}  // namespace

std::string EngineEncoding(const std::string& label) {
  const std::string key = AsciiLowered(Trimmed(label));
  for (const LabelGroup& group : kGroups) {
    for (const char* const* l = group.labels; *l != nullptr; ++l) {
      if (key == *l) return group.encoding;
    }
  }
  return Trimmed(label);
}

// Compares against the exact name the table returns, so only EngineEncoding's output counts: a raw
// label such as "utf8" is not recognised.
bool IsUtf8(const std::string& encoding) { return encoding == kUtf8; }
