#include "shipped_levels.h"

#include <map>
#include <stdexcept>

namespace gates {
namespace {

// The shortest winning program of each shipped level, as robot-puzzle writes programs.
const std::map<std::string, const char*> kSolutions = {
    {"Level00", "main: right do"},
    {"Level01", "main: right right do"},
    {"Level02", "main: down down do"},
    {"Level03", "main: right right down down do"},
    {"Level04", "main: left left up do"},
    {"Level05", "main: right do down do"},
    {"Level06", "main: right right down do do"},
    {"Level07", "main: right down right down do"},
    {"Level08", "main: right do right do down do"},
    {"Level09", "main: right right do down down left do"},
};

}  // namespace

const std::vector<SolvedLevel>& ShippedLevelsWithSolutions() {
  static const std::vector<SolvedLevel> levels = [] {
    std::vector<SolvedLevel> out;
    for (const content::LevelData& level : content::BuiltInContent().levels) {
      const auto it = kSolutions.find(level.scene);
      if (it == kSolutions.end()) throw std::runtime_error(level.scene + ": no solution known to the gates");
      out.push_back({&level, it->second, content::ParseProgram(it->second)});
    }
    return out;
  }();
  return levels;
}

content::PlayOutcome PlaySolution(const SolvedLevel& level, std::uint32_t orderSeed, std::vector<std::string>* errors) {
  content::PlayOptions options;
  options.seed = 1;
  options.orderSeed = orderSeed;
  options.tempo = 3;
  options.maxSeconds = 120;
  options.log = [errors](engine::LogLevel logLevel, std::string_view line) {
    if (logLevel == engine::LogLevel::Error && errors) errors->emplace_back(line);
  };
  return content::PlayLevel(content::BuiltInContent(), *level.level, level.program, options);
}

}  // namespace gates
