// Robot Coder itself on the desktop: the built-in levels and menus, from the start-up scene.
#include "app/desktop_game.h"
#include "content/game_scenes.h"
#include "engine/core/runtime.h"

namespace app {

int RunDesktopGame(int argc, char** argv) {
  GameScenes scenes;
  scenes.registerScenes = [](engine::Runtime& runtime) {
    content::RegisterBuiltInScenes(runtime);
  };
  scenes.startScene = "Menu00";
  return RunDesktopGame(argc, argv, scenes);
}

}  // namespace app
