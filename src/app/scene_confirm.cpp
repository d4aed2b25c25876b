/*
 * Checks a solver's answer by playing it in the game scene and counting the wins. The program is
 * converted once to the player's notation and replayed with seeds from 1 upwards. A failure does
 * not stop the loop, so plays and wins cover the full set of seeds.
 */
#include "app/scene_confirm.h"

#include "content/game_scenes.h"
#include "content/level_player.h"
#include "engine/services/in_memory_services.h"
#include "solver/program_text.h"

namespace app {

SceneConfirmation ConfirmInScene(const content::LevelData& level, const solver::Program& program) {
  SceneConfirmation confirmation;
  // In-memory services: a confirmation touches no disk and no player's progress.
  engine::InMemoryServices services;
  const bool bridges = level.count(content::Cell::Bridge) + level.count(content::Cell::BridgeCtr) > 0;
  const content::ProgramText text = solver::ToProgramText(program);
  for (std::uint32_t seed = 1; seed <= (bridges ? 32u : 1u); ++seed) {
    content::PlayOptions options;
    options.seed = seed;
    options.tempo = 3;
    options.maxSeconds = 120;
    const content::PlayOutcome outcome = content::PlayLevel(content::BuiltInContent(), level, text, options);
    ++confirmation.plays;
    // A win with fewer than 3 stars counts as a failure too. Later failures leave the first one in
    // place for the report.
    if (outcome.result == content::PlayResult::Won && outcome.stars == 3) ++confirmation.wins;
    else if (confirmation.firstFailure.empty()) confirmation.firstFailure = content::OutcomeJson(outcome);
  }
  return confirmation;
}

}  // namespace app
