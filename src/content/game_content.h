#pragma once
// The whole game as design data: the maps and the levels, read from a data folder.
#include <string>
#include <vector>

#include "content/level_data.h"

namespace content {

struct GameContent {
  std::vector<MapData> maps;
  std::vector<LevelData> levels;  // in level order: levels[i] is "Level" + two digits of i
  bool operator==(const GameContent&) const = default;
};

/// Reads data/maps.json and every levels/LevelNN.json under `folder`. Throws LevelFileError.
GameContent LoadContentFolder(const std::string& folder);

}  // namespace content
