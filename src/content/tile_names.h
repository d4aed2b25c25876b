#pragma once
// The names of the instruction tiles: the InstructionType names that design files write
// ("GoUp", "Do", "Function1", ...) and the short names of the program notation ("up", "do", "fn").
#include <optional>
#include <string_view>

#include "interpreter/program_types.h"

namespace content {

/// The InstructionType name as design files write it; None is not a tile and reads "None".
std::string_view InstructionTypeName(game::InstructionType type);
/// Only the InstructionType names, spelt exactly ("goup" is not one).
std::optional<game::InstructionType> InstructionTypeFromName(std::string_view name);

/// The short name: up right down left do fn if wait; "none" for None.
std::string_view TileShortName(game::InstructionType type);
/// A short name or an InstructionType name, as the program notation takes either.
std::optional<game::InstructionType> TileFromName(std::string_view name);

}  // namespace content
