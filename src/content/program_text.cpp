/*
 * Turns the written program notation into rows of tiles, one row for each panel named.
 * ParseProgram cuts the text at semicolons, each part at its first colon and the rest at blanks,
 * then looks up panel words with PanelNamed and tile words with TileFromName. The first part it
 * cannot read throws, so a caller gets either a complete program with at least one row or none at
 * all.
 */
#include "content/program_text.h"

#include <optional>

#include "content/tile_names.h"

namespace content {

using game::InstructionType;

namespace {

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

// The reverse of PanelName, matching exact lower-case spelling; a new panel needs an entry in
// both.
std::optional<ProgramPanel> PanelNamed(std::string_view name) {
  if (name == "main") return ProgramPanel::Main;
  if (name == "fn") return ProgramPanel::Function;
  if (name == "true") return ProgramPanel::IfTrue;
  if (name == "false") return ProgramPanel::IfFalse;
  return std::nullopt;
}

}  // namespace

const char* PanelName(ProgramPanel panel) {
  switch (panel) {
    case ProgramPanel::Main: return "main";
    case ProgramPanel::Function: return "fn";
    case ProgramPanel::IfTrue: return "true";
    case ProgramPanel::IfFalse: return "false";
  }
  return "main";
}

ProgramText ParseProgram(std::string_view text) {
  ProgramText program;
  std::size_t start = 0;
  // The bound includes text.size() so that `start` may sit just behind a final semicolon, where
  // substr gives an empty part that is skipped. Without one, "main: do" has end = 8, and start = 9
  // stops the loop.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(';', start), text.size());
    const std::string_view part = Trim(text.substr(start, end - start));
    start = end + 1;
    if (part.empty()) continue;
    const std::size_t colon = part.find(':');
    if (colon == std::string_view::npos)
      throw ProgramTextError("program: '" + std::string(part) + "' has no panel name (main:, fn:, true: or false:)");
    const std::string_view name = Trim(part.substr(0, colon));
    const auto panel = PanelNamed(name);
    if (!panel)
      throw ProgramTextError("program: unknown panel '" + std::string(name) + "' (main, fn, true or false)");
    for (const ProgramRow& row : program.rows)
      if (row.panel == *panel) throw ProgramTextError("program: panel '" + std::string(name) + "' is given twice");
    // A panel without tiles is accepted: "fn:" yields a row with an empty list.
    ProgramRow row{*panel, {}};
    std::string_view tiles = part.substr(colon + 1);
    while (true) {
      tiles = Trim(tiles);
      if (tiles.empty()) break;
      const std::size_t space = std::min(tiles.find_first_of(" \t"), tiles.size());
      const std::string_view word = tiles.substr(0, space);
      const auto tile = TileFromName(word);
      if (!tile)
        throw ProgramTextError("program: panel '" + std::string(name) + "': unknown tile '" + std::string(word) +
                               "' (up right down left do fn if wait, or GoUp ... WaitUntil)");
      row.tiles.push_back(*tile);
      tiles = tiles.substr(space);
    }
    program.rows.push_back(std::move(row));
  }
  if (program.rows.empty()) throw ProgramTextError("program: empty (write e.g. \"main: right down do\")");
  return program;
}

}  // namespace content
