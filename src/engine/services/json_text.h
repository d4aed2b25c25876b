#pragma once
// JSON text of a nlohmann value, for everything the game writes at run time: the save file, the
// values quoted in messages, the play records. Our own writer rather than nlohmann's dump(): its
// serializer and double printer cost the browser's wasm some 8 KB, and the engine's number text
// already holds the arithmetic. nlohmann stays the document model and, in the tests, the reference.
#include <nlohmann/json.hpp>

#include <string>

namespace engine {

/// The text value.dump(indent, ' ', false, error_handler_t::replace) writes: compact for a
/// negative indent, else one line per member with `indent` spaces per level; bytes of a string
/// that are not UTF-8 become U+FFFD. A double has the fewest digits that read back as it, where
/// nlohmann's Grisu2 now and then writes one or two more (7e22 for its 7.0000000000000004e+22).
std::string JsonText(const nlohmann::json& value, int indent = -1);
std::string JsonText(const nlohmann::ordered_json& value, int indent = -1);

}  // namespace engine
