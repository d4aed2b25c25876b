/*
 * Writes a program as one line of notation and reads it back, leaving the parsing itself to
 * content::ParseProgram and only sorting its rows into panels.
 */
#include "solver/program.h"

#include "content/program_text.h"
#include "content/tile_names.h"

namespace solver {

namespace {

void AppendPanel(std::string& out, const char* name, const std::vector<InstructionType>& tiles) {
  // Only a panel that follows another gets a separator, so the text does not start with one.
  if (!out.empty()) out += "; ";
  out += name;
  out += ':';
  for (InstructionType t : tiles) {
    out += ' ';
    out += content::TileShortName(t);
  }
}

}  // namespace

std::string FormatProgram(const Program& program) {
  std::string out;
  AppendPanel(out, "main", program.main);
  if (!program.fn.empty()) AppendPanel(out, "fn", program.fn);
  if (!program.ifTrue.empty()) AppendPanel(out, "true", program.ifTrue);
  if (!program.ifFalse.empty()) AppendPanel(out, "false", program.ifFalse);
  return out;
}

Program ParseProgram(std::string_view text) {
  Program program;
  // The loop keeps the parsed temporary alive, so its tiles can be moved out. Panels without a row
  // stay empty.
  for (content::ProgramRow& row : content::ParseProgram(text).rows) {
    switch (row.panel) {
      case content::ProgramPanel::Main: program.main = std::move(row.tiles); break;
      case content::ProgramPanel::Function: program.fn = std::move(row.tiles); break;
      case content::ProgramPanel::IfTrue: program.ifTrue = std::move(row.tiles); break;
      case content::ProgramPanel::IfFalse: program.ifFalse = std::move(row.tiles); break;
    }
  }
  return program;
}

}  // namespace solver
