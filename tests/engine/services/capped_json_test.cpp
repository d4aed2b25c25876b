#include "engine/services/capped_json.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

using nlohmann::json;

std::string Nested(int depth, const std::string& inside = "1") {
  return std::string(static_cast<std::size_t>(depth), '[') + inside + std::string(static_cast<std::size_t>(depth), ']');
}

// Within the cap the tree is what nlohmann::json::parse builds; one level more is too deep.
TEST(CappedJson, BuildsTheSameTreeAsParseUpToTheCap) {
  const std::string texts[] = {
      R"({"a": [1, -2, 3.5, "x\u00e9", true, null, {"b": {}}], "c": 18446744073709551615})",
      "  [] ", "null", "\"text\"", Nested(4), "{\"k\": " + Nested(3) + "}"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const CappedJson capped = ParseCappedJson(text, 4, false);
    EXPECT_FALSE(capped.tooDeep);
    EXPECT_EQ(capped.value, json::parse(text));
  }
  EXPECT_TRUE(ParseCappedJson(Nested(5), 4, false).tooDeep);
  EXPECT_TRUE(ParseCappedJson("{\"k\": " + Nested(4) + "}", 4, false).tooDeep);
  EXPECT_TRUE(ParseCappedJson(Nested(100000), 64, false).tooDeep);  // no deep tree, no deep recursion
}

// Errors come as from nlohmann::json::parse: the same exceptions and messages, and a discarded
// value without exceptions. A syntax error after a too deep part is still found.
TEST(CappedJson, ReportsErrorsAsParseDoes) {
  const std::string broken[] = {"{\"a\": 1,}", "[1, 2", "", "[1] x", Nested(6, "1,") , "[1e999]"};
  for (const std::string& text : broken) {
    SCOPED_TRACE(text);
    const CappedJson quiet = ParseCappedJson(text, 4, false);
    EXPECT_TRUE(quiet.value.is_discarded());
    std::string expected, got;
    try {
      const json parsed = json::parse(text);
      ADD_FAILURE() << "parsed: " << parsed.dump();
    } catch (const json::exception& e) {
      expected = e.what();
    }
    try {
      const CappedJson parsed = ParseCappedJson(text, 4, true);
      ADD_FAILURE() << "parsed: " << parsed.value.dump();
    } catch (const json::exception& e) {
      got = e.what();
    }
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(got, expected);
  }
  EXPECT_TRUE(ParseCappedJson(Nested(6, "1,"), 4, false).tooDeep);
  EXPECT_THROW(ParseCappedJson("[1e999]", 4, true), json::out_of_range);
}

// nlohmann's reader stops at a NUL byte as at the end of the text, which would read "null\0{..."
// as null and "{...}\0junk" as the record; a text with a NUL is refused whole, with or without
// exceptions, and says where the byte stands.
TEST(CappedJson, ATextWithANulByteIsRefused) {
  using namespace std::string_literals;
  const std::string texts[] = {"null\0{\"a\": 1}"s, "{\"a\": 1}\0junk"s, "\0"s};
  const std::size_t where[] = {4, 8, 0};
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    SCOPED_TRACE(i);
    for (const bool exceptions : {false, true}) {
      const CappedJson capped = ParseCappedJson(texts[i], 4, exceptions);
      ASSERT_TRUE(capped.nulAt.has_value());
      EXPECT_EQ(*capped.nulAt, where[i]);
      EXPECT_TRUE(capped.value.is_discarded());
    }
  }
  EXPECT_FALSE(ParseCappedJson("{\"a\": \"\\u0000\"}", 4, false).nulAt);  // an escaped NUL is text
}

}  // namespace
}  // namespace engine
