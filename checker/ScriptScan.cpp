#include "checker/ScriptScan.h"

#include <cstring>

#include "checker/AsciiText.h"
#include "framework/core/Utf8.h"

namespace {

const char kLocation[] = "location";
const char kFunction[] = "function";

bool IsIdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

// A cursor over the script that counts lines as it goes.
class Lexer {
 public:
  explicit Lexer(const std::string& text) : m_text(text) {}

  bool AtEnd() const { return m_pos >= m_text.size(); }
  char Peek(size_t ahead = 0) const {
    return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : '\0';
  }
  int Line() const { return m_line; }
  size_t Pos() const { return m_pos; }
  void Rewind(size_t pos, int line) {
    m_pos = pos;
    m_line = line;
  }

  void Advance() {
    if (AtEnd()) return;
    if (m_text[m_pos] == '\n') ++m_line;
    ++m_pos;
  }

  void SkipSpaceAndComments() {
    while (!AtEnd()) {
      const char c = Peek();
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
        Advance();
      } else if (c == '/' && Peek(1) == '/') {
        while (!AtEnd() && Peek() != '\n') Advance();
      } else if (c == '/' && Peek(1) == '*') {
        Advance();
        Advance();
        while (!AtEnd() && !(Peek() == '*' && Peek(1) == '/')) Advance();
        Advance();
        Advance();
      } else {
        return;
      }
    }
  }

  std::string Identifier() {
    std::string out;
    while (!AtEnd() && IsIdentifierChar(Peek())) {
      out += Peek();
      Advance();
    }
    return out;
  }

  // A quoted literal starting at the cursor, escapes decoded; false when the
  // literal has substitutions or never ends.
  bool StringLiteral(std::string& value) {
    const char quote = Peek();
    Advance();
    value.clear();
    bool plain = true;
    while (!AtEnd() && Peek() != quote) {
      char c = Peek();
      if (quote == '`' && c == '$' && Peek(1) == '{') plain = false;
      if (c == '\n' && quote != '`') return false;
      Advance();
      if (c != '\\') {
        value += c;
        continue;
      }
      c = Peek();
      Advance();
      switch (c) {
        case 'n': value += '\n'; break;
        case 't': value += '\t'; break;
        case 'r': value += '\r'; break;
        case '\n': break;  // a continued line
        case 'x': value += static_cast<char>(HexEscape(2)); break;
        case 'u': fx::AppendUtf8(value, HexEscape(4)); break;
        default: value += c; break;
      }
    }
    if (AtEnd()) return false;
    Advance();
    return plain;
  }

  // Skips a string, template or regular-expression literal whose opening
  // character is at the cursor, so that quotes inside it are not taken for
  // the start of another literal.
  void SkipQuoted(char close, bool regex) {
    Advance();
    bool inClass = false;
    while (!AtEnd()) {
      const char c = Peek();
      if (c == '\\') {
        Advance();
        Advance();
        continue;
      }
      if (regex && c == '\n') return;
      Advance();
      if (regex && c == '[') inClass = true;
      else if (regex && c == ']') inClass = false;
      else if (c == close && !inClass) return;
    }
  }

 private:
  unsigned long HexEscape(int digits) {
    unsigned long value = 0;
    for (int i = 0; i < digits && HexDigitValue(Peek()) >= 0; ++i) {
      value = value * 16 + static_cast<unsigned long>(HexDigitValue(Peek()));
      Advance();
    }
    return value;
  }

  const std::string& m_text;
  size_t m_pos = 0;
  int m_line = 0;
};

bool IsQuote(char c) { return c == '"' || c == '\'' || c == '`'; }

// After the literal the expression must end, or the literal is only part of
// a URL built at run time ("page" + n + ".html"). A line break ends a
// statement as well, as it does in scripts that leave out semicolons.
bool EndsExpression(Lexer& lexer, bool insideCall) {
  const int line = lexer.Line();
  lexer.SkipSpaceAndComments();
  const char c = lexer.Peek();
  if (insideCall) return c == ')';
  return lexer.AtEnd() || lexer.Line() != line || c == ';' || c == '}' || c == ')' || c == ',';
}

// What a statement hands to location: a literal, or a name.
struct LocationUse {
  std::string form;
  bool literal = false;
  std::string value;
  int line = 0;
};

// Reads what follows the identifier "location"; true when a literal or a
// plain name is handed to it.
bool ReadLocationUse(Lexer& lexer, LocationUse& use) {
  lexer.SkipSpaceAndComments();
  bool insideCall = false;
  if (lexer.Peek() == '.') {
    lexer.Advance();
    lexer.SkipSpaceAndComments();
    const std::string member = lexer.Identifier();
    lexer.SkipSpaceAndComments();
    if (member == "href" && lexer.Peek() == '=' && lexer.Peek(1) != '=') {
      use.form = "location.href =";
      lexer.Advance();
    } else if ((member == "replace" || member == "assign") && lexer.Peek() == '(') {
      use.form = "location." + member + "()";
      insideCall = true;
      lexer.Advance();
    } else {
      return false;
    }
  } else if (lexer.Peek() == '=' && lexer.Peek(1) != '=') {
    use.form = "location =";
    lexer.Advance();
  } else {
    return false;
  }
  lexer.SkipSpaceAndComments();
  use.line = lexer.Line();
  if (IsQuote(lexer.Peek())) {
    use.literal = true;
    if (!lexer.StringLiteral(use.value)) return false;
  } else {
    use.value = lexer.Identifier();
    if (use.value.empty()) return false;
  }
  return EndsExpression(lexer, insideCall);
}

// A '/' starts a regular expression where an operand is expected, which is
// after an operator or an opening bracket, or at the start.
bool SlashStartsRegex(char previousSignificant, const std::string& previousWord) {
  return previousSignificant == '\0' || std::strchr("(,=:[!&|?{};+-*%<>~^", previousSignificant) ||
         previousWord == "return" || previousWord == "typeof";
}

// Walks the code, stepping over literals and comments, and calls onWord with
// the lexer just past each identifier; onWord may read on. With stopAtClose
// the walk ends at the '}' that closes the block it started in.
template <typename OnWord>
void WalkCode(Lexer& lexer, bool stopAtClose, OnWord onWord) {
  char previous = '\0';
  std::string previousWord;
  int depth = 0;
  while (true) {
    lexer.SkipSpaceAndComments();
    if (lexer.AtEnd()) return;
    const char c = lexer.Peek();
    if (IsIdentifierChar(c)) {
      previousWord = lexer.Identifier();
      onWord(previousWord);
      previous = 'a';
      continue;
    }
    if (IsQuote(c)) {
      lexer.SkipQuoted(c, false);
      previous = 'a';
    } else if (c == '/' && SlashStartsRegex(previous, previousWord)) {
      lexer.SkipQuoted('/', true);
      previous = 'a';
    } else {
      lexer.Advance();
      if (c == '{') ++depth;
      if (c == '}' && depth-- == 0 && stopAtClose) return;
      previous = c;
    }
    previousWord.clear();
  }
}

// After "function": the function's name when its body hands its first
// parameter to location.
std::string ForwarderAt(Lexer& lexer) {
  lexer.SkipSpaceAndComments();
  const std::string name = lexer.Identifier();
  lexer.SkipSpaceAndComments();
  if (name.empty() || lexer.Peek() != '(') return std::string();
  lexer.Advance();
  lexer.SkipSpaceAndComments();
  const std::string parameter = lexer.Identifier();
  while (!lexer.AtEnd() && lexer.Peek() != ')') lexer.Advance();
  lexer.Advance();
  lexer.SkipSpaceAndComments();
  if (parameter.empty() || lexer.Peek() != '{') return std::string();
  lexer.Advance();
  bool forwards = false;
  WalkCode(lexer, true, [&](const std::string& word) {
    LocationUse use;
    if (word == kLocation && ReadLocationUse(lexer, use) && !use.literal && use.value == parameter)
      forwards = true;
  });
  return forwards ? name : std::string();
}

// After the name of a forwarder: a call with a literal first argument.
bool ReadForwardedCall(Lexer& lexer, const std::string& name, ScriptLiteral& found) {
  lexer.SkipSpaceAndComments();
  if (lexer.Peek() != '(') return false;
  lexer.Advance();
  lexer.SkipSpaceAndComments();
  if (!IsQuote(lexer.Peek())) return false;
  found.form = name + "()";
  found.lineOffset = lexer.Line();
  if (!lexer.StringLiteral(found.value)) return false;
  lexer.SkipSpaceAndComments();
  return lexer.Peek() == ')' || lexer.Peek() == ',';
}

}  // namespace

std::set<std::string> FindLocationForwarders(const std::string& script) {
  std::set<std::string> forwarders;
  Lexer lexer(script);
  WalkCode(lexer, false, [&](const std::string& word) {
    if (word != kFunction) return;
    const size_t pos = lexer.Pos();
    const int line = lexer.Line();
    const std::string name = ForwarderAt(lexer);
    if (!name.empty()) forwarders.insert(name);
    // Whatever the function's body holds is walked again by the outer walk.
    lexer.Rewind(pos, line);
  });
  return forwarders;
}

std::vector<ScriptLiteral> FindLocationLiterals(const std::string& script,
                                                const std::set<std::string>& forwarders) {
  std::vector<ScriptLiteral> found;
  Lexer lexer(script);
  WalkCode(lexer, false, [&](const std::string& word) {
    const size_t pos = lexer.Pos();
    const int line = lexer.Line();
    if (word == kLocation) {
      LocationUse use;
      if (ReadLocationUse(lexer, use) && use.literal) {
        found.push_back({use.form, use.value, use.line});
        return;
      }
    } else if (forwarders.count(word) != 0) {
      ScriptLiteral literal;
      if (ReadForwardedCall(lexer, word, literal)) {
        found.push_back(literal);
        return;
      }
    }
    lexer.Rewind(pos, line);
  });
  return found;
}
