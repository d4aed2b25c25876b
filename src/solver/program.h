#pragma once
// A program as a child leaves it in the four panels, and its text form, the notation of the
// command-line tool: "main: right right fn do; fn: down down; true: left; false: right".
// The notation itself is read by content::ParseProgram; this is the solver's view of it.
#include <string>
#include <string_view>
#include <vector>

#include "interpreter/program_types.h"

namespace solver {

using game::InstructionType;

struct Program {
  std::vector<InstructionType> main;
  std::vector<InstructionType> fn;
  std::vector<InstructionType> ifTrue;
  std::vector<InstructionType> ifFalse;
  bool operator==(const Program&) const = default;
};

/// The program in the notation; empty panels are left out ("main:" alone for no tile at all).
std::string FormatProgram(const Program& program);

/// Parses the notation into the four panels. Throws content::ProgramTextError (an
/// std::invalid_argument) naming the faulty part.
Program ParseProgram(std::string_view text);

}  // namespace solver
