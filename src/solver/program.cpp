#include "solver/program.h"

#include <stdexcept>

namespace solver {

namespace {

struct TileNames {
  InstructionType type;
  const char* shortName;
  const char* typeName;
};

constexpr TileNames kTiles[] = {
    {InstructionType::GoUp, "up", "GoUp"},          {InstructionType::GoRight, "right", "GoRight"},
    {InstructionType::GoDown, "down", "GoDown"},    {InstructionType::GoLeft, "left", "GoLeft"},
    {InstructionType::Do, "do", "Do"},              {InstructionType::Function1, "fn", "Function1"},
    {InstructionType::If1, "if", "If1"},            {InstructionType::WaitUntil, "wait", "WaitUntil"},
};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

void AppendPanel(std::string& out, const char* name, const std::vector<InstructionType>& tiles) {
  if (!out.empty()) out += "; ";
  out += name;
  out += ':';
  for (InstructionType t : tiles) {
    out += ' ';
    out += TileName(t);
  }
}

}  // namespace

const char* TileName(InstructionType type) {
  for (const auto& t : kTiles)
    if (t.type == type) return t.shortName;
  return "none";
}

const char* TypeName(InstructionType type) {
  for (const auto& t : kTiles)
    if (t.type == type) return t.typeName;
  return "None";
}

std::optional<InstructionType> TileFromName(std::string_view name) {
  for (const auto& t : kTiles)
    if (name == t.shortName || name == t.typeName) return t.type;
  return std::nullopt;
}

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
  bool seen[4] = {false, false, false, false};
  while (!Trim(text).empty()) {
    const std::size_t semi = text.find(';');
    const std::string_view part = Trim(text.substr(0, semi));
    text = semi == std::string_view::npos ? std::string_view{} : text.substr(semi + 1);
    if (part.empty()) continue;
    const std::size_t colon = part.find(':');
    if (colon == std::string_view::npos)
      throw std::invalid_argument("program part '" + std::string(part) + "' has no panel name");
    const std::string_view panelName = Trim(part.substr(0, colon));
    static constexpr std::string_view kPanels[] = {"main", "fn", "true", "false"};
    std::vector<InstructionType>* panels[] = {&program.main, &program.fn, &program.ifTrue, &program.ifFalse};
    int which = -1;
    for (int i = 0; i < 4; ++i)
      if (panelName == kPanels[i]) which = i;
    if (which < 0) throw std::invalid_argument("unknown panel '" + std::string(panelName) + "'");
    if (seen[which]) throw std::invalid_argument("panel '" + std::string(panelName) + "' given twice");
    seen[which] = true;
    std::string_view tiles = part.substr(colon + 1);
    while (!Trim(tiles).empty()) {
      tiles = Trim(tiles);
      const std::size_t space = tiles.find_first_of(" \t");
      const std::string_view name = tiles.substr(0, space);
      tiles = space == std::string_view::npos ? std::string_view{} : tiles.substr(space);
      const auto type = TileFromName(name);
      if (!type) throw std::invalid_argument("unknown tile '" + std::string(name) + "'");
      panels[which]->push_back(*type);
    }
  }
  return program;
}

}  // namespace solver
