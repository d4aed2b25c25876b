#pragma once
// The kinds of instructions, panels and panel halves that a program is made of.
#include <cstdint>

namespace game {

enum class InstructionType : std::int32_t {
  None = 0,
  GoUp = 1,
  GoRight = 2,
  GoDown = 3,
  GoLeft = 4,
  Do = 5,
  Function1 = 6,
  If1 = 7,
  WaitUntil = 8,
};

enum class PanelType : std::int32_t {
  Instruction = 0,  // the palette
  Execution = 1,    // the main program
  Function = 2,
  If = 3,
};

/// Which half of the IF panel is meant; the other panels use None.
enum class PanelSubType : std::int32_t {
  None = 0,
  False = 1,
  True = 2,
};

constexpr bool IsMovementInstruction(InstructionType t) {
  return t == InstructionType::GoUp || t == InstructionType::GoRight ||
         t == InstructionType::GoDown || t == InstructionType::GoLeft;
}

/// Function1 and If1 each own a special panel.
constexpr bool IsSpecialInstructionWithOwnPanel(InstructionType t) {
  return t == InstructionType::Function1 || t == InstructionType::If1;
}

}  // namespace game
