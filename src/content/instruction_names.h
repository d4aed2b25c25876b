#pragma once
// Every instruction a tile can stand for (their names are in level_data.h).
#include "interpreter/program_types.h"

namespace content {

/// In the order of their values.
inline constexpr game::InstructionType kAllInstructionTypes[] = {
    game::InstructionType::GoUp,      game::InstructionType::GoRight, game::InstructionType::GoDown,
    game::InstructionType::GoLeft,    game::InstructionType::Do,      game::InstructionType::Function1,
    game::InstructionType::If1,       game::InstructionType::WaitUntil};

}  // namespace content
