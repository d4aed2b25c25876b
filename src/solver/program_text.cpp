/*
 * Copies a program's panels into rows of program text; the main row is written even when it holds
 * no tiles.
 */
#include "solver/program_text.h"

namespace solver {

content::ProgramText ToProgramText(const Program& p) {
  content::ProgramText text;
  text.rows.push_back({content::ProgramPanel::Main, p.main});
  if (!p.fn.empty()) text.rows.push_back({content::ProgramPanel::Function, p.fn});
  if (!p.ifTrue.empty()) text.rows.push_back({content::ProgramPanel::IfTrue, p.ifTrue});
  if (!p.ifFalse.empty()) text.rows.push_back({content::ProgramPanel::IfFalse, p.ifFalse});
  return text;
}

}  // namespace solver
