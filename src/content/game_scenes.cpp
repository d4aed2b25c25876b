#include "content/game_scenes.h"

#include "content/level_scene.h"
#include "content/menu_scenes.h"
#include "engine/core/runtime.h"

namespace content {

void RegisterGameScenes(engine::Runtime& runtime, const GameContent& content) {
  // Each builder keeps its own copy of the design data: the runtime may outlive `content`.
  for (const LevelData& level : content.levels) {
    runtime.RegisterScene(level.scene, [level](engine::Scene& scene) { BuildLevelScene(scene, level); });
  }
  RegisterMenuScenes(runtime, content);
}

}  // namespace content
