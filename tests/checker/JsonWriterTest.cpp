/*
 * Checks the JSON writer against the exact text it produces for nested calls and for string
 * escaping.
 */
#include <gtest/gtest.h>

#include "checker/JsonWriter.h"

namespace {

TEST(JsonWriter, WritesNestedValuesWithCommasInPlace) {
  JsonWriter json;
  json.BeginObject();
  json.Key("a");
  json.BeginArray();
  json.Number(1);
  json.Null();
  json.Bool(false);
  json.EndArray();
  json.Key("b");
  json.BeginObject();
  json.EndObject();
  json.EndObject();
  EXPECT_EQ(json.Text(), "{\"a\":[1,null,false],\"b\":{}}");
}

TEST(JsonWriter, EscapesStringsAndReplacesBrokenUtf8) {
  JsonWriter json;
  json.String("\"漢\\\n\x01\xff");
  EXPECT_EQ(json.Text(), "\"\\\"漢\\\\\\u000A\\u0001\\ufffd\"");
}

}  // namespace
