#pragma once
// Pieces of the app around the levels, built in code for tests: the two managers of the whole run
// (progress store and audio manager, with their sources and a floating-text template) and a level
// map screen with its "Map" views and level buttons.
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "progress/map_level.h"
#include "progress/map_mtg.h"
#include "progress/settings_mtg.h"
#include "shell/sound_mtg.h"

namespace test {

/// The progress store and the audio manager on one object; the click source is named "Click".
engine::SceneObject& AddAppManagers(engine::Scene& scene);

/// A canvas named "MasterCanvas" holding a map controller with one "Map" view per entry of
/// `levelsPerMap` (titled "Map 1", "Map 2", ...), its level buttons numbered on across the maps,
/// each with three star pictures and an indicator anchor, and an indicator template.
game::MapMtg& AddMapScreen(engine::Scene& scene, const std::vector<int>& levelsPerMap);

/// The level buttons of the map screen, in hierarchy order.
std::vector<game::MapLevel*> LevelButtons(engine::Runtime& runtime);
/// Stars shown (active star pictures) and whether the current-level marker sits on the button.
int StarsShown(const game::MapLevel& button);
bool HasIndicator(const game::MapLevel& button);

}  // namespace test
