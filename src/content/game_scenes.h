#pragma once
// The whole game as design data: the maps and levels, and the scenes built from them.
#include <string>
#include <vector>

#include "content/level_data.h"

namespace engine {
class Runtime;
}

namespace content {

struct GameContent {
  std::vector<MapData> maps;
  std::vector<LevelData> levels;  // in level order: levels[i] is "Level" + two digits of i
};

/// The levels and maps shipped with the game (built into the program), parsed on first use.
/// Throws LevelFileError if they are faulty (the content tests keep that from shipping).
const GameContent& BuiltInContent();
/// Reads data/maps.json and every levels/LevelNN.json under `folder`. Throws LevelFileError.
GameContent LoadContentFolder(const std::string& folder);

/// Registers "Menu00", "Menu01" and one scene per level with the runtime.
void RegisterGameScenes(engine::Runtime& runtime, const GameContent& content);
/// The same for the built-in content, reading at once only the maps and the level files' names: a
/// level's file is parsed when its scene is first built, so the game starts sooner. Throws
/// LevelFileError as BuiltInContent does for the maps and the numbering; a faulty level throws
/// from its scene's build.
void RegisterBuiltInScenes(engine::Runtime& runtime);

}  // namespace content
