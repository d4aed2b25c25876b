/*
 * Translates between instruction tiles and their two spellings, with the one table kTiles behind
 * every lookup. Going from a type to a name passes through Find and falls back to "None" or
 * "none"; going from a name to a type scans the table and yields nullopt when nothing matches.
 */
#include "content/tile_names.h"

namespace content {

using game::InstructionType;

namespace {

struct TileNames {
  InstructionType type;
  std::string_view typeName;
  std::string_view shortName;
};

constexpr TileNames kTiles[] = {
    {InstructionType::GoUp, "GoUp", "up"},          {InstructionType::GoRight, "GoRight", "right"},
    {InstructionType::GoDown, "GoDown", "down"},    {InstructionType::GoLeft, "GoLeft", "left"},
    {InstructionType::Do, "Do", "do"},              {InstructionType::Function1, "Function1", "fn"},
    {InstructionType::If1, "If1", "if"},            {InstructionType::WaitUntil, "WaitUntil", "wait"},
};

const TileNames* Find(InstructionType type) {
  for (const TileNames& t : kTiles)
    if (t.type == type) return &t;
  return nullptr;
}

}  // namespace

std::string_view InstructionTypeName(InstructionType type) {
  const TileNames* t = Find(type);
  return t ? t->typeName : "None";
}

std::optional<InstructionType> InstructionTypeFromName(std::string_view name) {
  for (const TileNames& t : kTiles)
    if (t.typeName == name) return t.type;
  return std::nullopt;
}

std::string_view TileShortName(InstructionType type) {
  const TileNames* t = Find(type);
  return t ? t->shortName : "none";
}

// Both "fn" and "Function1" give Function1. The first matching row wins, so no spelling may appear
// in two rows.
std::optional<InstructionType> TileFromName(std::string_view name) {
  for (const TileNames& t : kTiles)
    if (t.shortName == name || t.typeName == name) return t.type;
  return std::nullopt;
}

}  // namespace content
