#include "content/game_scenes.h"

#include "content/level_scene.h"
#include "engine/core/runtime.h"

namespace content {

void RegisterGameScenes(engine::Runtime& runtime, const GameContent& content) {
  // Each builder keeps its own copy of the design data: the runtime may outlive `content`.
  for (const LevelData& level : content.levels) {
    runtime.RegisterScene(level.scene, [level, maps = content.maps](engine::Scene& scene) {
      BuildLevelScene(scene, level, maps);
    });
  }
  // The menu scenes ("Menu00", "Menu01") are registered here once they are built from the same
  // content; until then a run starts in its level scene.
}

}  // namespace content
