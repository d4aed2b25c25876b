#pragma once
// A solver answer confirmed through the real scene, played headless as `run` plays it.
#include <string>

#include "content/level_data.h"
#include "solver/program.h"

namespace app {

struct SceneConfirmation {
  int plays = 0;
  int wins = 0;
  std::string firstFailure;  // the first play that did not win, as the tool's JSON line
  bool ok() const { return plays > 0 && wins == plays; }
};

/// Plays the program on the level through the real scene at tempo 3, with in-memory services:
/// once when the level has no bridge, else with 32 seeds of the game's random source,
/// which make the bridges fall each way.
SceneConfirmation ConfirmInScene(const content::LevelData& level, const solver::Program& program);

}  // namespace app
