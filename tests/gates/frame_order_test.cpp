// The game's rules say every frame order must work: every shipped level, played with its solution
// under five seeds of the engine's shuffled frame order, ends the same way each time, and wins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/level_player.h"
#include "engine/services/in_memory_services.h"
#include "gate_support.h"
#include "shipped_levels.h"

namespace gates {
namespace {

// What a child sees at the end of a run; the frame count may move by the order of one frame's work.
std::string Summary(const content::PlayOutcome& o) {
  return content::OutcomeJson(o);
}

bool SameEnd(const content::PlayOutcome& a, const content::PlayOutcome& b) {
  return a.result == b.result && a.event == b.event && a.stars == b.stars && a.points == b.points &&
         a.treasures == b.treasures && a.cups == b.cups && a.steps == b.steps && a.robot == b.robot &&
         a.facing == b.facing;
}

TEST(FrameOrderGate, EveryShippedLevelEndsTheSameUnderFiveFrameOrders) {
  constexpr std::uint32_t kOrderSeeds[] = {11, 23, 37, 41, 59};
  int levels = 0, plays = 0, differing = 0, notWon = 0, sameFrames = 0;
  for (const SolvedLevel& level : ShippedLevelsWithSolutions()) {
    SCOPED_TRACE(level.level->scene + " with " + level.solution);
    ++levels;
    std::optional<content::PlayOutcome> first;
    for (const std::uint32_t seed : kOrderSeeds) {
      engine::InMemoryServices services;
      std::vector<std::string> errors;
      const content::PlayOutcome outcome = PlaySolution(level, seed, &errors);
      ++plays;
      EXPECT_TRUE(errors.empty()) << "order seed " << seed << ": " << errors.front();
      if (outcome.result != content::PlayResult::Won) {
        ++notWon;
        ADD_FAILURE() << "order seed " << seed << ": not won: " << Summary(outcome);
      }
      if (!first) {
        first = outcome;
        continue;
      }
      sameFrames += outcome.frames == first->frames ? 1 : 0;
      if (!SameEnd(outcome, *first)) {
        ++differing;
        ADD_FAILURE() << "order seed " << seed << " ends otherwise:\n  " << Summary(outcome) << "\nthan seed "
                      << kOrderSeeds[0] << ":\n  " << Summary(*first);
      }
    }
  }
  PrintFigure("frame order: " + std::to_string(levels) + " shipped levels x 5 order seeds = " +
              std::to_string(plays) + " plays of their solutions, " + std::to_string(differing) +
              " ending otherwise, " + std::to_string(notWon) + " not won (" + std::to_string(sameFrames) + " of " +
              std::to_string(plays - levels) + " repeats took the same number of frames)");
}

}  // namespace
}  // namespace gates
