#pragma once
// JSON text read into a nlohmann::json with a cap on how deep objects and arrays may nest: below
// the cap no tree is built, so a hostile file can neither exhaust the stack nor make a deep value to
// walk. It accepts and refuses what nlohmann::json::parse does (strict RFC 8259, UTF-8 checked in
// strings, a leading byte order mark allowed), builds the same value and words its faults the same.
// Our own reader rather than nlohmann's parser: nlohmann's lexer, parser and their messages cost the
// browser's wasm some 10 KB; nlohmann stays the document model and, in the tests, the reference.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// Why a JSON text was refused and where; what() is the reason alone, e.g. "syntax error while
/// parsing object - unexpected string literal; expected '}'" or "number overflow parsing '1e999'".
class JsonReadError : public std::runtime_error {
 public:
  enum class Kind : unsigned char {
    kSyntax,
    kNumberOverflow,  // a number beyond a double
  };
  JsonReadError(Kind fault, std::string_view text, std::size_t bytesRead, const std::string& reason);

  Kind kind;
  /// How many bytes were read when the fault showed, the end of the text counting as one more: the
  /// fault is at byte `byte` counted from 1 (nlohmann's parse_error::byte).
  std::size_t byte;
  /// That byte's line and column, both counted from 1 (the end of the text is after its last byte).
  std::size_t line;
  std::size_t column;
};

struct CappedJson {
  /// The parsed value; discarded after a fault, incomplete when tooDeep.
  nlohmann::json value;
  /// An object or array opened inside `maxDepth` others (the top value counting as 0 of them).
  bool tooDeep = false;
  /// Where a NUL byte stands in the text, if one does. A NUL used to end the text for nlohmann's
  /// reader, so "null\0..." read as null and "{...}\0junk" as the record: such a text is never
  /// parsed and its value is discarded.
  std::optional<std::size_t> nulAt;
  /// The first fault in the text, if any (a fault after a too deep part is still found).
  std::optional<JsonReadError> error;
};

/// With allowExceptions, a fault is also thrown as the JsonReadError (a NUL byte is not a fault
/// but nulAt).
CappedJson ParseCappedJson(std::string_view text, int maxDepth, bool allowExceptions);

}  // namespace engine
