/*
 * Reveals a run's result step by step in a coroutine started on activation. The stars' routine
 * runs to its end before the points, treasures and cups follow, each after its own pause. The
 * numbers come from LevelManager, which is looked up again after a wait because it may be gone by
 * then.
 */
#include "world/win_ui.h"

#include <string>

#include "engine/core/number_text.h"
#include "engine/ui/text.h"
#include "world/level_manager.h"

namespace game {

namespace {

void Reveal(const engine::Ref<engine::SceneObject>& display, const std::string& text) {
  // An unassigned display is skipped, but its pause still passes.
  if (!display) return;
  display->SetActive(true);
  if (auto* label = display->GetComponentInChildren<engine::Text>(true)) label->text = text;
}

}  // namespace

void WinUI::OnActivate() {
  if (LevelManager::instance) StartRoutine(ShowWinItemsOneByOne());
}

engine::Routine WinUI::ShowWinItemsOneByOne() {
  co_await UpdateNoOfStars();
  co_await engine::WaitSeconds{kItemInterval};
  const LevelManager* level = LevelManager::instance.get();
  if (!level) co_return;
  Reveal(scoreUI, engine::IntegerText(level->userScore));
  co_await engine::WaitSeconds{kItemInterval};
  if (!(level = LevelManager::instance.get())) co_return;
  Reveal(treasureUI, engine::IntegerText(level->noOfTreasuresCollected) + "/" + engine::IntegerText(level->totalNoOfTreasures));
  if (level->noOfCupCollected == 0) co_return;  // the cup display stays hidden
  co_await engine::WaitSeconds{kItemInterval};
  if (!(level = LevelManager::instance.get())) co_return;
  Reveal(cupUI, engine::IntegerText(level->noOfCupCollected) + "/" + engine::IntegerText(level->totalNoOfCups));
}

engine::Routine WinUI::UpdateNoOfStars() {
  for (int i = 0;; ++i) {
    const LevelManager* level = LevelManager::instance.get();
    if (!level || i >= level->noOfScoreStars) break;
    co_await engine::WaitSeconds{kStarInterval};
    // A star without a configured picture is skipped, though it still takes its interval.
    if (static_cast<std::size_t>(i) < stars.size() && stars[static_cast<std::size_t>(i)])
      stars[static_cast<std::size_t>(i)]->SetActive(true);
  }
}

}  // namespace game
