// The rules model against the real scene: seeded random programs on every shipped level end
// alike in both (result, stars, points, counts, the robot's last cell), and every solver answer
// wins through the real scene whichever way the bridges fall. The model may offer several ends
// (one per way the bridges can fall); the scene's must be one of them.
//   ROBOT_AGREEMENT_PROGRAMS=N  programs per level (default set by the build: 100, 2 under the sanitizers; bench/scene_agreement.sh: 1000)
#include <gtest/gtest.h>

#if __has_include("content/level_player.h")

#include <cstdlib>
#include <random>
#include <sstream>

#include "content/game_scenes.h"
#include "content/level_player.h"
#include "engine/services/in_memory_services.h"
#include "solver/board.h"
#include "solver/model.h"
#include "solver/program_text.h"
#include "solver/random_program.h"
#include "solver/solver.h"

namespace {

const char* SceneResult(content::PlayResult r) {
  switch (r) {
    case content::PlayResult::Won: return "won";
    case content::PlayResult::Lost: return "lost";
    case content::PlayResult::Unfinished: return "unfinished";
  }
  return "?";
}

bool Same(const solver::RunReport& model, const content::PlayOutcome& scene) {
  return std::string(solver::ResultName(model.result)) == SceneResult(scene.result) &&
         model.stars == scene.stars && model.points == scene.points && model.treasures == scene.treasures &&
         model.cups == scene.cups && model.steps == scene.steps && model.column == scene.robot.column && model.row == scene.robot.row &&
         model.facing == scene.facing;
}

std::string Describe(const solver::RunReport& r) {
  std::ostringstream out;
  out << solver::ResultName(r.result) << " (" << solver::EndReasonName(r.reason) << ") stars " << r.stars
      << " points " << r.points << " treasures " << r.treasures << " cups " << r.cups << " at (" << r.column
      << ", " << r.row << ")" << (r.fragile != solver::Fragile::None ? " fragile" : "");
  return out.str();
}

std::string Describe(const content::PlayOutcome& o) {
  std::ostringstream out;
  out << SceneResult(o.result) << " stars " << o.stars << " points " << o.points << " treasures " << o.treasures
      << " cups " << o.cups << " at (" << o.robot.column << ", " << o.robot.row << ")";
  return out.str();
}

content::PlayOutcome PlayInScene(const content::LevelData& level, const solver::Program& program,
                                 std::uint32_t seed) {
  engine::InMemoryServices services;
  content::PlayOptions options;
  options.seed = seed;
  options.tempo = 3;
  options.maxSeconds = 120;
  return content::PlayLevel(content::BuiltInContent(), level, solver::ToProgramText(program), options);
}

int ProgramsPerLevel() {
  const char* value = std::getenv("ROBOT_AGREEMENT_PROGRAMS");
  return value ? std::atoi(value) : ROBOT_AGREEMENT_PROGRAMS_DEFAULT;
}

/// Plays `count` random programs (drawn from `randomSeed`) on the level in the model and in the
/// scene; each scene end that no model end matches is counted, and the first 20 of the test
/// are reported under `label` (enough to see the pattern).
void PlayRandomProgramsInBoth(const content::LevelData& level, const std::string& label, std::uint32_t randomSeed,
                              int count, int& disagreements) {
  const solver::Board board(level);
  std::mt19937 random(randomSeed);
  for (int k = 0; k < count; ++k) {
    const solver::Program program = solver::RandomProgram(board, random);
    const auto runs = solver::AllRuns(board, program);
    const content::PlayOutcome scene = PlayInScene(level, program, static_cast<std::uint32_t>(k + 1));
    bool matched = false;
    for (const auto& run : runs) matched = matched || Same(run, scene);
    if (matched) continue;
    if (++disagreements > 20) continue;
    std::ostringstream model;
    for (const auto& run : runs) model << "\n    model: " << Describe(run);
    ADD_FAILURE() << label << " \"" << solver::FormatProgram(program) << "\"\n    scene: " << Describe(scene)
                  << model.str();
  }
}

TEST(SceneAgreement, RandomProgramsEndAlikeInTheModelAndTheScene) {
  const auto& levels = content::BuiltInContent().levels;
  const int perLevel = ProgramsPerLevel();
  int disagreements = 0;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const content::LevelData& level = levels[i];
    PlayRandomProgramsInBoth(level, level.scene, static_cast<std::uint32_t>(1000 + i), perLevel, disagreements);
  }
  EXPECT_EQ(disagreements, 0);
}

// Boards with every kind of cell and the whole palette, walls and levers included.
TEST(SceneAgreement, RandomProgramsOnBoardsOfEveryKindOfCell) {
  const std::vector<std::vector<std::string>> boards = {
      {"R#CT#", "#W#I.", "S#X#T", ".#B#b"},
      {"#B#C", "RbT#", "#.WS", "X#I#"},
      {"RT#T", "CTIT", "#SbB"},
  };
  const int perBoard = ProgramsPerLevel();
  int disagreements = 0;
  for (std::size_t b = 0; b < boards.size(); ++b) {
    content::LevelData level;
    level.file = "every-cell.json";
    level.scene = "Level0" + std::to_string(b);
    level.title = "Every cell";
    level.board = boards[b];
    for (int t = 1; t <= 8; ++t) level.palette.emplace_back(static_cast<game::InstructionType>(t));
    PlayRandomProgramsInBoth(level, "board " + std::to_string(b), static_cast<std::uint32_t>(77 + b), perBoard,
                             disagreements);
  }
  EXPECT_EQ(disagreements, 0);
}

TEST(SceneAgreement, EverySolverAnswerWinsThroughTheRealScene) {
  for (const content::LevelData& level : content::BuiltInContent().levels) {
    const solver::Board board(level);
    const solver::Solution s = solver::Solve(board);
    ASSERT_TRUE(s.found) << level.scene;
    // The bridges fall by the game's random source: several seeds meet their ways.
    const bool bridges = level.count(content::Cell::Bridge) + level.count(content::Cell::BridgeCtr) > 0;
    for (std::uint32_t seed = 1; seed <= (bridges ? 8u : 1u); ++seed) {
      const content::PlayOutcome out = PlayInScene(level, s.program, seed);
      EXPECT_EQ(out.result, content::PlayResult::Won)
          << level.scene << " seed " << seed << ": " << solver::FormatProgram(s.program) << " -> " << Describe(out);
      EXPECT_EQ(out.stars, 3) << level.scene;
    }
  }
}

}  // namespace

#else
TEST(SceneAgreement, NeedsTheHeadlessPlayer) { GTEST_SKIP() << "content/level_player.h is not built yet"; }
#endif
