#pragma once
// Refusing bad arguments with a message composed of parts: one call per fault instead of a chain
// of string concatenations at every place that checks its input.
#include <initializer_list>
#include <string_view>

namespace engine {

/// Throws std::invalid_argument with the parts joined.
[[noreturn]] void ThrowInvalidArgument(std::initializer_list<std::string_view> parts);

}  // namespace engine
