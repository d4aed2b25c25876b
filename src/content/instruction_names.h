#pragma once
// The InstructionType names as design files and the command-line tool write them.
#include <optional>
#include <string_view>

#include "interpreter/program_types.h"

namespace content {

/// "GoUp", "GoRight", ..., "WaitUntil"; "None" for None.
constexpr const char* InstructionTypeName(game::InstructionType type) {
  switch (type) {
    case game::InstructionType::GoUp: return "GoUp";
    case game::InstructionType::GoRight: return "GoRight";
    case game::InstructionType::GoDown: return "GoDown";
    case game::InstructionType::GoLeft: return "GoLeft";
    case game::InstructionType::Do: return "Do";
    case game::InstructionType::Function1: return "Function1";
    case game::InstructionType::If1: return "If1";
    case game::InstructionType::WaitUntil: return "WaitUntil";
    case game::InstructionType::None: break;
  }
  return "None";
}

/// Every instruction a tile can stand for, in the order of their values.
inline constexpr game::InstructionType kAllInstructionTypes[] = {
    game::InstructionType::GoUp,      game::InstructionType::GoRight, game::InstructionType::GoDown,
    game::InstructionType::GoLeft,    game::InstructionType::Do,      game::InstructionType::Function1,
    game::InstructionType::If1,       game::InstructionType::WaitUntil};

}  // namespace content
