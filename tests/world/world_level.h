#pragma once
// Board items and HUD for the test level, added through LevelSetup::extras: cups, hazards, stairs,
// reusable objects, both kinds of condition bridge, the treasure and cup counters, the speed
// button and the compass.
#include <functional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "level_fixture.h"
#include "world/cup.h"
#include "world/if_bridge_ctr.h"
#include "world/if_two_bridge.h"
#include "world/level_manager.h"

namespace test {

/// Sets configured values of the score keeper before its first frame (totals, music, tempo).
void ConfigureLevel(LevelSetup& setup, std::function<void(game::LevelManager&)> configure);

/// A cup on `cell` (trigger box, "Use" animation of `useSeconds` ending its use).
void AddCup(LevelSetup& setup, BoardCell cell, float useSeconds = 1);
/// A hazard on `cell`.
void AddHazard(LevelSetup& setup, BoardCell cell);
/// Stairs or an interactive object on `cell` (solid box, "Use" animation of `useSeconds`).
void AddStairs(LevelSetup& setup, BoardCell cell, float useSeconds = 0.5f);
void AddInteractiveObject(LevelSetup& setup, BoardCell cell, float useSeconds = 0.5f);

/// The bridges' swing: one cycle a second, reporting the True way (1) at 0.25 s and the False
/// way (0) at 0.75 s of each cycle, for as long as it swings.
constexpr float kSwingTrueAt = 0.25f;
constexpr float kSwingFalseAt = 0.75f;
void AddIfTwoBridge(LevelSetup& setup, BoardCell cell,
                    std::function<void(game::IfTwoBridge&)> configure = {});
void AddIFBridgeCtr(LevelSetup& setup, BoardCell cell,
                    std::function<void(game::IFBridgeCtr&)> configure = {});
/// The way (1 True, 0 False) the swing reports first once `seconds` of it have played.
int WayReportedAfter(float seconds);

/// The treasure and cup counters and the speed button, on the level's canvas.
void AddHud(LevelSetup& setup);
struct Hud {
  engine::Text& treasures;
  engine::Text* cups;  // none in a level without cups: its counter removes itself
  engine::Text& speed;
  engine::SceneObject& speedButton;
};
Hud FindHud(LevelFixture& level);

/// A compass template, its container under the button manager, and AssignCompass on the robot.
void AddCompass(LevelSetup& setup);

template <class T>
T& Find(LevelFixture& level) {
  T* found = level.runtime().FindObjectOfType<T>(true);
  if (!found) throw std::runtime_error("the test level has no such component");
  return *found;
}

}  // namespace test
