// Just enough JSON writing for the report: objects, arrays, strings, numbers.
#pragma once

#include <string>

class JsonWriter {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  void Key(const std::string& key);
  void String(const std::string& value);  // UTF-8; broken sequences become U+FFFD
  void Number(long long value);
  void Bool(bool value);
  void Null();
  const std::string& Text() const { return m_out; }

 private:
  void BeforeValue();
  std::string m_out;
  bool m_needComma = false;
};
