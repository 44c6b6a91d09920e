/*
 * Builds JSON text by appending to one string as calls arrive, with no tree in between. A single
 * flag, m_needComma, tracks whether the next value needs a comma. Every value sets the flag, while
 * opening a container or writing a key clears it. Callers must therefore pair each Begin with its
 * End and follow each Key with exactly one value.
 */
#include "checker/JsonWriter.h"

#include "checker/AsciiText.h"

namespace {

const char kReplacement[] = "\\ufffd";

// The length of the UTF-8 sequence at text[i], or 0 when it is broken.
size_t Utf8SequenceLength(const std::string& text, size_t i) {
  // Leads C0, C1 and those above F4 count as broken, and each following byte must have the form
  // 10xxxxxx; "\xE3\x81" at the end of the text gives 0 because the three bytes do not fit.
  const unsigned char lead = static_cast<unsigned char>(text[i]);
  size_t length = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  else return 0;
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

}  // namespace

void JsonWriter::BeforeValue() {
  if (m_needComma) m_out += ',';
  m_needComma = true;
}

void JsonWriter::BeginObject() {
  BeforeValue();
  m_out += '{';
  m_needComma = false;
}

void JsonWriter::EndObject() {
  m_out += '}';
  m_needComma = true;
}

void JsonWriter::BeginArray() {
  BeforeValue();
  m_out += '[';
  m_needComma = false;
}

void JsonWriter::EndArray() {
  m_out += ']';
  m_needComma = true;
}

void JsonWriter::Key(const std::string& key) {
  // A key goes through String, so it gets a comma when another member came before it; clearing the
  // flag after ':' keeps the value itself from getting one.
  String(key);
  m_out += ':';
  m_needComma = false;
}

void JsonWriter::String(const std::string& value) {
  BeforeValue();
  m_out += '"';
  size_t plainFrom = 0;  // bytes that need no escape are copied in runs
  for (size_t i = 0; i < value.size();) {
    const unsigned char c = static_cast<unsigned char>(value[i]);
    const size_t length = Utf8SequenceLength(value, i);
    // Valid sequences other than quote, backslash and control bytes are left in place and copied
    // later in one run, multibyte characters included.
    if (length != 0 && c != '"' && c != '\\' && c >= 0x20) {
      i += length;
      continue;
    }
    m_out.append(value, plainFrom, i - plainFrom);
    if (length == 0) {
      // Only one byte is replaced at a time and the loop resumes at the next byte, so "\xE3\x81"
      // yields two U+FFFD escapes.
      m_out += kReplacement;
    } else if (c == '"' || c == '\\') {
      m_out += '\\';
      m_out += static_cast<char>(c);
    } else {
      m_out += "\\u00";
      AppendHexByte(m_out, c);
    }
    // Every escaped byte is either a single-byte character or a broken lead, so each escape covers
    // exactly one byte.
    ++i;
    plainFrom = i;
  }
  m_out.append(value, plainFrom, value.size() - plainFrom);
  m_out += '"';
}

void JsonWriter::Number(long long value) {
  BeforeValue();
  m_out += std::to_string(value);
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  m_out += value ? "true" : "false";
}

void JsonWriter::Null() {
  BeforeValue();
  m_out += "null";
}
