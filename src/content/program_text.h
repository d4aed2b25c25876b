#pragma once
// A program as the command-line tool writes it: panels separated by ';', each a panel name, a
// colon and its tiles separated by spaces, e.g. "main: right right fn do; fn: down down".
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "interpreter/program_types.h"

namespace content {

/// Where a row of tiles goes: the main program, the function panel, or a half of the IF panel.
enum class ProgramPanel { Main, Function, IfTrue, IfFalse };

struct ProgramRow {
  ProgramPanel panel = ProgramPanel::Main;
  std::vector<game::InstructionType> tiles;
};

struct ProgramText {
  std::vector<ProgramRow> rows;  // in the order written: the order the tiles are placed
};

/// A program text that cannot be read; the message names the part and the word.
class ProgramTextError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

/// Panel names: main, fn, true, false. Tile names: up right down left do fn if wait, or the
/// InstructionType names (GoUp, ..., WaitUntil). Throws ProgramTextError.
ProgramText ParseProgram(std::string_view text);

/// "main", "fn", "true", "false".
const char* PanelName(ProgramPanel panel);

}  // namespace content
