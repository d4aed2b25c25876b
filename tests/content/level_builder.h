#pragma once
// Small levels written in code, as a level file would describe them.
#include <string>
#include <vector>

#include "content/level_data.h"

namespace test {

/// A level with every tile in the palette and the default slots.
content::LevelData MakeLevel(std::vector<std::string> board, content::Facing facing = content::Facing::Right,
                             int minNoOfSteps = 2);

}  // namespace test
