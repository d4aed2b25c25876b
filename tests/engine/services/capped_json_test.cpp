#include "engine/services/capped_json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "random_json.h"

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

// What a reader made of a text: the value, or where it stopped and why.
struct Outcome {
  std::optional<json> value;
  std::size_t byte = 0;  // 0 for a number beyond a double, which nlohmann does not place
  std::string reason;
};

// Equal values of equal types: nlohmann's == takes 1, 1u and 1.0 for one value.
bool Same(const json& a, const json& b) {
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case json::value_t::number_float: return std::bit_cast<std::uint64_t>(a.get<double>()) == std::bit_cast<std::uint64_t>(b.get<double>());
    case json::value_t::array:
      if (a.size() != b.size()) return false;
      for (std::size_t i = 0; i < a.size(); ++i)
        if (!Same(a[i], b[i])) return false;
      return true;
    case json::value_t::object:
      if (a.size() != b.size()) return false;
      for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i.key() != j.key() || !Same(*i, *j)) return false;
      return true;
    default: return a == b;
  }
}

Outcome ByNlohmann(const std::string& text) {
  try {
    return {json::parse(text), 0, ""};
  } catch (const json::parse_error& e) {
    const std::string what = e.what();  // "[json.exception.parse_error.101] parse error at line 1, column 8: ..."
    return {std::nullopt, e.byte, what.substr(what.find(": ", what.find("column ")) + 2)};
  } catch (const json::out_of_range& e) {
    const std::string what = e.what();  // "[json.exception.out_of_range.406] number overflow parsing '1e999'"
    return {std::nullopt, 0, what.substr(what.find("] ") + 2)};
  }
}

Outcome ByOurs(const std::string& text) {
  CappedJson capped = ParseCappedJson(text, 1000, false);
  EXPECT_FALSE(capped.nulAt);
  if (!capped.error) return {std::move(capped.value), 0, ""};
  EXPECT_TRUE(capped.value.is_discarded());
  const bool placed = capped.error->kind == JsonReadError::Kind::kSyntax;
  return {std::nullopt, placed ? capped.error->byte : 0, capped.error->what()};
}

void ExpectReadAsNlohmannReadsIt(const std::string& text) {
  const Outcome expected = ByNlohmann(text), got = ByOurs(text);
  if (expected.value) {
    ASSERT_TRUE(got.value) << "refused " << text << ": " << got.reason;
    EXPECT_TRUE(Same(*got.value, *expected.value)) << text << " read as " << got.value->dump();
  } else {
    ASSERT_FALSE(got.value) << "accepted " << text << " as " << got.value->dump();
    EXPECT_EQ(got.byte, expected.byte) << text;
    EXPECT_EQ(got.reason, expected.reason) << text;
  }
}

// The same values from valid texts; from invalid ones the same place and reason, for every fault
// nlohmann's reader knows.
TEST(CappedJson, ReadsAndRefusesAsNlohmannParseDoes) {
  using namespace std::string_literals;
  const std::string texts[] = {
      // values
      "0", "-0", "-0.0", "0.5", "1E2", "1e+2", "-1e-2", "18446744073709551615", "18446744073709551616",
      "-9223372036854775808", "-9223372036854775809", "123456789012345678901234567890", "1e-400", "4.9e-324",
      "2.2250738585072011e-308", "0." + std::string(400, '0') + "1", "1" + std::string(308, '0'),
      "\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\u20AC\\ud83d\\ude00\\u0000\"", "\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf\"",
      " \t\r\n[ 1 , {\"a\" : null} , true , false ] \n", "{\"a\": 1, \"a\": [2]}", "\xef\xbb\xbf{}", "[[], {}, [[]]]",
      // faults in numbers, literals and the byte order mark
      "-", "-a", "01", "1.", "1.e5", ".5", "1e", "1e+", "1E-x", "+1", "0x10", "1e999", "-1e999",
      "[1, 1e400, x]", "tru", "nul", "fals", "truex", "True", "nan", "\xef\xbb", "\xef\xbb\xbf", "\xef", " \xef\xbb\xbf" "1",
      // faults in strings
      "\"abc", "\"\\x\"", "\"\\u12\"", "\"\\u12G4\"", "\"\\ud800\"", "\"\\ud800\\n\"", "\"\\ud800\\u0041\"",
      "\"\\udc00\"", "\"\x01\"", "\"\x08\"", "\"\x0b\"", "\"\x1f\"", "[1, \"a\nb\"]", "\"\x80\"", "\"\xc0\xaf\"", "\"\xc3\"",
      "\"\xe0\x9f\x80\"", "\"\xed\xa0\x80\"", "\"\xf0\x8f\xbf\xbf\"", "\"\xf4\x90\x80\x80\"", "\"\xf5\"", "\"\xe2\x82\"", "\"\xff\"",
      // faults in structure
      "", "  ", "[1, 2", "[1,]", "[,1]", "[1 2]", "{\"a\": 1,}", "{\"a\" 1}", "{1: 2}", "{\"a\": }", "{\"a\"}", "[1] x",
      "[1]]", "}", ":", "{\"k\": [1, {\"m\": tru}]}", "[\n  1,\n  \"x\" y\n]", "/* c */ 1", "[1,\n\n 2,\n x]",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    ExpectReadAsNlohmannReadsIt(text);
  }
}

// With exceptions a fault is thrown as the error; its line and column are the faulty byte's.
TEST(CappedJson, ThrowsTheFaultWithItsLineAndColumn) {
  const struct {
    std::string text;
    JsonReadError::Kind kind;
    std::size_t line, column;
  } cases[] = {
      {"{\n  \"a\": 1\n  \"b\": 2\n}", JsonReadError::Kind::kSyntax, 3, 5},  // the string's last byte
      {"[1,\n 2", JsonReadError::Kind::kSyntax, 2, 3},  // the end of the text, after its last byte
      {"[\"a\n\"]", JsonReadError::Kind::kSyntax, 1, 4},
      {"[\n1e999\n]", JsonReadError::Kind::kNumberOverflow, 2, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      const CappedJson parsed = ParseCappedJson(c.text, 4, true);
      ADD_FAILURE() << "parsed: " << parsed.value.dump();
    } catch (const JsonReadError& e) {
      EXPECT_EQ(e.kind, c.kind);
      EXPECT_EQ(e.line, c.line);
      EXPECT_EQ(e.column, c.column);
      EXPECT_EQ(std::string(e.what()), ParseCappedJson(c.text, 4, false).error->what());
    }
  }
  // A fault after a too deep part is still found.
  const CappedJson quiet = ParseCappedJson(Nested(6, "1,"), 4, false);
  EXPECT_TRUE(quiet.tooDeep);
  EXPECT_TRUE(quiet.value.is_discarded());
  EXPECT_THROW(ParseCappedJson(Nested(6, "1,"), 4, true), JsonReadError);
}

// Random documents as nlohmann writes them (compact or indented, with or without \u escapes), and
// the same texts with a few bytes changed: read the same, or refused at the same byte for the
// same reason.
TEST(CappedJson, ReadsRandomDocumentsAndTheirMutationsAsNlohmannDoes) {
  std::mt19937_64 random(8259);
  constexpr std::string_view kBytes = "{}[],:\" \\-+.eE019tfnulrsa/\x01\n\t\x7f\xc3\xa9\xe2\x82\xed\xa0\xf0\x90\xff\xef\xbb\xbf";
  for (int i = 0; i < 3000; ++i) {
    json document = testing::RandomJson(random, 4);
    if (i % 2 == 0) document = {{"level", std::move(document)}, {"more", testing::RandomJson(random, 3)}};
    const int indent = static_cast<int>(testing::Below(random, 4)) - 1;
    const std::string text = document.dump(indent, ' ', testing::Below(random, 2) == 1);
    ExpectReadAsNlohmannReadsIt(text);
    for (int m = 0; m < 3; ++m) {
      std::string changed = text;
      for (auto n = 1 + testing::Below(random, 2); n > 0; --n) {
        const std::size_t at = testing::Below(random, changed.size() + 1);
        const char byte = testing::Below(random, 4) ? kBytes[testing::Below(random, kBytes.size())]
                                                    : static_cast<char>(1 + testing::Below(random, 255));
        switch (testing::Below(random, 4)) {
          case 0: changed.insert(at, 1, byte); break;
          case 1: if (at < changed.size()) changed[at] = byte; break;
          case 2: if (at < changed.size()) changed.erase(at, 1 + testing::Below(random, 3)); break;
          default: changed.resize(at); break;
        }
      }
      ExpectReadAsNlohmannReadsIt(changed);
    }
  }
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
