#include "engine/services/json_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "random_json.h"

namespace engine {
namespace {

using nlohmann::json;

std::string Dump(const json& value, int indent) {
  return value.dump(indent, ' ', false, json::error_handler_t::replace);
}

// Random documents, strings with broken UTF-8 among them, come out byte for byte as nlohmann's
// dump writes them, compact and indented.
TEST(JsonText, WritesRandomDocumentsAsNlohmannDumpDoes) {
  std::mt19937_64 random(7159);
  const testing::RandomJsonOptions options{.brokenUtf8 = true, .onlyShortestDoubles = true};
  for (int i = 0; i < 3000; ++i) {
    const json document = testing::RandomJson(random, 4, options);
    for (const int indent : {-1, 0, 2, 3}) ASSERT_EQ(JsonText(document, indent), Dump(document, indent)) << indent;
  }
  // Empty containers, nested ones and the types no reader makes.
  const json table[] = {json::object(), json::array(), json::array({json::object(), json::array({json::array()})}),
                        json::binary({1, 2, 255}), json::binary({}, 7), json(json::value_t::discarded),
                        json{{"a", json::binary({9})}}};
  for (const json& value : table) {
    for (const int indent : {-1, 2}) EXPECT_EQ(JsonText(value, indent), Dump(value, indent)) << value.dump();
  }
}

// An ordered document keeps its members in the order they were added.
TEST(JsonText, WritesAnOrderedDocumentInItsOrder) {
  nlohmann::ordered_json record;
  record["zebra"] = 1;
  record["apple"] = {true, nullptr, "x\xff"};
  record["mango"] = nlohmann::ordered_json::object();
  for (const int indent : {-1, 2}) {
    EXPECT_EQ(JsonText(record, indent), record.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  }
}

// Doubles in the fewest digits that read back as the same bits, laid out as nlohmann lays them out;
// where its Grisu2 takes more digits than needed, fewer.
TEST(JsonText, WritesDoublesInTheirFewestDigits) {
  const std::pair<double, const char*> table[] = {
      {0.0, "0.0"}, {-0.0, "-0.0"}, {1.0, "1.0"}, {-2.5, "-2.5"}, {0.1, "0.1"}, {1e-4, "0.0001"}, {1.5e-5, "1.5e-05"},
      {123456789012345.0, "123456789012345.0"}, {1e15, "1e+15"}, {1.5e15, "1.5e+15"}, {1e100, "1e+100"},
      {5e-324, "5e-324"}, {1.7976931348623157e308, "1.7976931348623157e+308"}, {7e22, "7e+22"},
      {std::numeric_limits<double>::infinity(), "null"}, {std::nan(""), "null"}};
  for (const auto& [value, text] : table) EXPECT_EQ(JsonText(json(value)), text);

  std::mt19937_64 random(754);
  for (int i = 0; i < 3000; ++i) {
    const double value = testing::RandomDouble(random);
    const std::string ours = JsonText(json(value));
    const std::string theirs = json(value).dump();
    ASSERT_EQ(std::strtod(ours.c_str(), nullptr), value) << ours;
    ASSERT_EQ(std::signbit(std::strtod(ours.c_str(), nullptr)), std::signbit(value)) << ours;
    const std::string digits = testing::SignificantDigits(ours), theirDigits = testing::SignificantDigits(theirs);
    ASSERT_LE(digits.size(), theirDigits.size()) << ours << " vs " << theirs;
    if (digits == theirDigits) {
      ASSERT_EQ(ours, theirs);
    }
  }
}

}  // namespace
}  // namespace engine
