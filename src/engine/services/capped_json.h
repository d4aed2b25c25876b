#pragma once
// JSON text parsed with a cap on how deep objects and arrays may nest: below the cap no tree is
// built, so a hostile file can neither exhaust the stack nor make a deep value to walk. Syntax
// errors are found and reported exactly as by nlohmann::json::parse.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

struct CappedJson {
  /// The parsed value; discarded after a syntax error, incomplete when tooDeep.
  nlohmann::json value;
  /// An object or array opened inside `maxDepth` others (the top value counting as 0 of them).
  bool tooDeep = false;
  /// Where a NUL byte stands in the text, if one does. nlohmann's reader takes a NUL for the end of
  /// the text, so "null\0..." would read as null and "{...}\0junk" as the record: such a text is
  /// never parsed and its value is discarded.
  std::optional<std::size_t> nulAt;
};

/// With allowExceptions, a syntax error throws nlohmann::json::parse_error and a number beyond a
/// double nlohmann::json::out_of_range, as nlohmann::json::parse does.
CappedJson ParseCappedJson(std::string_view text, int maxDepth, bool allowExceptions);

}  // namespace engine
