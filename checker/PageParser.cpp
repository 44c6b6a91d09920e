#include "checker/PageParser.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <memory>

#include "browser/PageEncoding.h"
#include "checker/AsciiText.h"
#include "checker/EngineEncoding.h"
#include "checker/MetaRefresh.h"
#include "checker/TextDecoding.h"

namespace {

// What the engine reads a page in that the program has no guess for (its
// default, which the web reads as windows-1252).
const char kEngineDefaultEncoding[] = "windows-1252";
const char kXuaCompatible[] = "x-ua-compatible";
// How much of a page's text the report quotes for its author to judge the
// encoding by: a line's worth, in characters.
const size_t kFirstWordsLength = 40;

const int kParseOptions = HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR |
                          HTML_PARSE_NOWARNING;

struct DocDeleter {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct ContextDeleter {
  void operator()(htmlParserCtxt* context) const { htmlFreeParserCtxt(context); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocDeleter>;

// The parser's complaints about broken markup are its business: it recovers,
// and the checker reports what the page means, not how it is written.
void IgnoreParserMessage(void*, xmlError*) {}

bool HasName(const xmlNode* node, const char* name) {
  return xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

bool HasAttribute(const xmlNode* node, const char* name) {
  return xmlHasProp(node, reinterpret_cast<const xmlChar*>(name)) != nullptr;
}

std::string Attribute(const xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (value == nullptr) return std::string();
  std::string out(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return out;
}

std::string TextOf(const xmlNode* node) {
  xmlChar* value = xmlNodeGetContent(node);
  if (value == nullptr) return std::string();
  std::string out(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return out;
}

int LineOf(const xmlNode* node) {
  const long line = xmlGetLineNo(node);
  return line > 0 ? static_cast<int>(line) : 1;
}

DocPtr Parse(const std::string& bytes, const char* encoding, int options) {
  std::unique_ptr<htmlParserCtxt, ContextDeleter> context(htmlNewParserCtxt());
  if (!context) return nullptr;
  return DocPtr(htmlCtxtReadMemory(context.get(), bytes.data(), static_cast<int>(bytes.size()),
                                   nullptr, encoding, options));
}

bool HasByteOrderMark(const std::string& bytes) {
  static const std::string kMarks[] = {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
  for (const std::string& mark : kMarks) {
    if (bytes.compare(0, mark.size(), mark) == 0) return true;
  }
  return false;
}

// "text/html; charset=Shift_JIS" → "Shift_JIS".
std::string CharsetInContentType(const std::string& content) {
  const std::string lowered = AsciiLowered(content);
  static const std::string kKey = "charset=";
  const size_t at = lowered.find(kKey);
  if (at == std::string::npos) return std::string();
  size_t begin = at + kKey.size();
  while (begin < content.size() && (content[begin] == '"' || content[begin] == '\'')) ++begin;
  size_t end = begin;
  while (end < content.size() && content[end] != ';' && content[end] != '"' &&
         content[end] != '\'' && content[end] != ' ')
    ++end;
  return content.substr(begin, end - begin);
}

bool IsScriptType(const std::string& type) {
  const std::string lowered = AsciiLowered(type);
  return lowered.empty() || lowered.find("javascript") != std::string::npos ||
         lowered.find("ecmascript") != std::string::npos || lowered == "module";
}

class FactCollector {
 public:
  explicit FactCollector(PageFacts& facts) : m_facts(facts) {}

  void Visit(const xmlNode* node) {
    for (; node != nullptr; node = node->next) {
      if (node->type != XML_ELEMENT_NODE) continue;
      VisitElement(node);
      Visit(node->children);
    }
  }

 private:
  void VisitElement(const xmlNode* node) {
    const int line = LineOf(node);
    if (HasName(node, "head")) m_facts.headLine = line;
    if (HasName(node, "a") || HasName(node, "area")) {
      if (HasAttribute(node, "href")) AddReference(node, "href", Attribute(node, "href"));
    } else if (HasName(node, "frame") || HasName(node, "iframe")) {
      if (HasAttribute(node, "src")) AddReference(node, "src", Attribute(node, "src"));
      if (HasAttribute(node, "name")) m_facts.frameNames.push_back(Attribute(node, "name"));
    } else if (HasName(node, "form")) {
      // A form without an action is usually driven by script, never submitted.
      if (HasAttribute(node, "action")) AddReference(node, "action", Attribute(node, "action"));
    } else if (HasName(node, "meta")) {
      VisitMeta(node);
    } else if (HasName(node, "base")) {
      if (m_facts.baseHref.empty()) m_facts.baseHref = Attribute(node, "href");
      if (m_facts.baseTarget.empty()) m_facts.baseTarget = Attribute(node, "target");
    } else if (HasName(node, "script") && IsScriptType(Attribute(node, "type"))) {
      if (HasAttribute(node, "src"))
        m_facts.linkedScripts.push_back({Attribute(node, "src"), Attribute(node, "charset"), line});
      else
        m_facts.scripts.push_back({"script", TextOf(node), line});
    }
    if (!HasName(node, "meta") && !HasName(node, "title") && !HasName(node, "html") &&
        !HasName(node, "head"))
      m_seenOtherThanMeta = true;
    for (const xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
      const std::string name(reinterpret_cast<const char*>(attribute->name));
      if (name.size() > 2 && AsciiLower(name[0]) == 'o' && AsciiLower(name[1]) == 'n')
        m_facts.scripts.push_back({name, Attribute(node, name.c_str()), line});
    }
  }

  void VisitMeta(const xmlNode* node) {
    const std::string equiv = AsciiLowered(Attribute(node, "http-equiv"));
    const std::string content = Attribute(node, "content");
    if (m_facts.declaredCharset.empty()) {
      if (HasAttribute(node, "charset"))
        m_facts.declaredCharset = Attribute(node, "charset");
      else if (equiv == "content-type")
        m_facts.declaredCharset = CharsetInContentType(content);
    }
    if (equiv == kXuaCompatible && !m_facts.xuaCompatible) {
      m_facts.xuaCompatible = true;
      m_facts.xuaCompatibleLine = LineOf(node);
      m_facts.xuaCompatibleTooLate = m_seenOtherThanMeta;
    }
    if (equiv == "refresh") {
      if (const std::optional<std::string> target = RefreshTarget(content))
        m_facts.references.push_back({"meta", "content", *target, "", LineOf(node)});
    }
  }

  void AddReference(const xmlNode* node, const char* attribute, const std::string& value) {
    m_facts.references.push_back({reinterpret_cast<const char*>(node->name), attribute, value,
                                  Attribute(node, "target"), LineOf(node)});
  }

  PageFacts& m_facts;
  bool m_seenOtherThanMeta = false;
};

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
bool HasNonAsciiByte(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

// The text a reader sees, its white space run together, from the first text
// beyond ASCII on (where an encoding shows), up to kFirstWordsLength
// characters; from the start when all of it is ASCII.
class FirstWordsCollector {
 public:
  void Visit(const xmlNode* node) {
    for (; node != nullptr && !Full(); node = node->next) {
      if (node->type == XML_TEXT_NODE) {
        Add(reinterpret_cast<const char*>(node->content));
      } else if (node->type == XML_ELEMENT_NODE && !HasName(node, "script") && !HasName(node, "style")) {
        Visit(node->children);
      }
    }
  }

  std::string Words() const { return m_sawNonAscii ? m_fromNonAscii : m_fromStart; }

 private:
  void Add(const char* content) {
    if (content == nullptr) return;
    const std::string text = content;
    if (!m_sawNonAscii && HasNonAsciiByte(text)) {
      m_sawNonAscii = true;
      m_fromNonAscii.clear();
      m_length = 0;
    }
    std::string& words = m_sawNonAscii ? m_fromNonAscii : m_fromStart;
    if (!m_sawNonAscii && m_length >= kFirstWordsLength) return;
    for (const char c : text) {
      const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
      if (space) {
        m_pendingSpace = !words.empty();
        continue;
      }
      if (!IsUtf8Continuation(c)) {
        if (m_length == kFirstWordsLength) return;
        if (m_pendingSpace) words += ' ';
        m_pendingSpace = false;
        ++m_length;
      }
      words += c;
    }
  }
  bool Full() const { return m_sawNonAscii && m_length >= kFirstWordsLength; }

  std::string m_fromStart;
  std::string m_fromNonAscii;
  size_t m_length = 0;  // characters in the words being collected
  bool m_sawNonAscii = false;
  bool m_pendingSpace = false;
};

std::string FirstWords(const xmlDoc* doc) {
  FirstWordsCollector collector;
  if (doc != nullptr) collector.Visit(doc->children);
  return collector.Words();
}

PageFacts CollectFacts(const xmlDoc* doc) {
  PageFacts facts;
  if (doc != nullptr) FactCollector(facts).Visit(doc->children);
  facts.firstWords = FirstWords(doc);
  return facts;
}

std::string EncodingLabelOrEmpty(PageEncoding encoding) {
  const char* label = EncodingLabel(encoding);
  return label ? label : "";
}

// The page's first words read in another encoding (an engine label).
EncodingReading ReadingIn(const std::string& bytes, PageEncoding encoding) {
  const std::string label = EncodingLabelOrEmpty(encoding);
  DocPtr doc = Parse(DecodeToUtf8(bytes, EngineEncoding(label)), "UTF-8", kParseOptions | HTML_PARSE_IGNORE_ENC);
  return {label, FirstWords(doc.get())};
}

// The guess's own name for an encoding the page declares, where it has a
// reading of that encoding to weigh the bytes with.
PageEncoding GuessableEncoding(const std::string& engineEncoding) {
  if (engineEncoding == "UTF-8") return PageEncoding::Utf8;
  if (engineEncoding == "CP932") return PageEncoding::ShiftJis;
  if (engineEncoding == "EUC-JP") return PageEncoding::EucJp;
  return PageEncoding::EngineDefault;
}

// A declaration the bytes do not fit, where the guess finds one they do: the
// engine follows the declaration, and the page's Japanese comes out garbled.
EncodingReading FitInsteadOfDeclaration(const std::string& bytes, const std::string& engineEncoding) {
  const PageEncoding declared = GuessableEncoding(engineEncoding);
  if (declared == PageEncoding::EngineDefault) return {};
  const PageEncoding better = EncodingFittingBetterThan(bytes, declared);
  if (better == PageEncoding::EngineDefault) return {};
  return ReadingIn(bytes, better);
}

}  // namespace

PageFacts ParsePage(const std::string& bytes) {
  xmlSetStructuredErrorFunc(nullptr, IgnoreParserMessage);
  // The first reading finds the page's declaration, which is ASCII whatever
  // the page's encoding.
  DocPtr doc = Parse(bytes, nullptr, kParseOptions);
  PageFacts facts = CollectFacts(doc.get());
  // A declaration the program does not see (past the page's head, or later
  // than its first mebibyte) is overridden by the guess the program gives
  // the page's response.
  if (!DeclaresCharset(std::string_view(bytes).substr(0, kDeclarationSearchLimit))) facts.declaredCharset.clear();
  const std::string declared = facts.declaredCharset;

  // The encoding the engine reads the page in: a byte-order mark, else the
  // declaration, else the program's own guess from the bytes, else the
  // engine's default. (The guess reads a byte-order mark first.)
  facts.byteOrderMark = HasByteOrderMark(bytes);
  if (facts.byteOrderMark) {
    facts.encodingLabel = EncodingLabel(GuessUndeclaredEncoding(bytes).encoding);
  } else if (!declared.empty()) {
    facts.encodingLabel = declared;
  } else {
    const EncodingGuess guess = GuessUndeclaredEncoding(bytes);
    facts.encodingGuessed = true;
    facts.nothingFits = guess.nothingFits;
    facts.asciiOnly = guess.encoding == PageEncoding::EngineDefault && !guess.nothingFits;
    facts.textBeyondSample = guess.textBeyondSample;
    const char* label = EncodingLabel(guess.encoding);
    facts.encodingLabel = label ? label : kEngineDefaultEncoding;
    for (const PageEncoding other : guess.alsoFits) facts.otherReadings.push_back(ReadingIn(bytes, other));
  }
  facts.encoding = EngineEncoding(facts.encodingLabel);
  if (!declared.empty() && !facts.byteOrderMark) facts.bytesFit = FitInsteadOfDeclaration(bytes, facts.encoding);

  // The page read again as the engine decodes it, invalid bytes and all,
  // unless the first reading was already that: the text is the bytes as they
  // are, and the parser took them as UTF-8 (from the declaration or the byte
  // order mark) or they are ASCII. An encoding iconv does not know either
  // leaves the first reading too.
  const std::string text = DecodeToUtf8(bytes, facts.encoding);
  if (text != bytes || (facts.encodingGuessed && !facts.asciiOnly)) {
    if (DocPtr again = Parse(text, "UTF-8", kParseOptions | HTML_PARSE_IGNORE_ENC)) {
      PageFacts decoded = CollectFacts(again.get());
      const std::string wordsAsRead = decoded.firstWords;
      static_cast<PageEncodingFacts&>(decoded) = facts;
      decoded.firstWords = wordsAsRead;
      facts = std::move(decoded);
    }
  }
  return facts;
}
