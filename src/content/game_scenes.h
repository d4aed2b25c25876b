#pragma once
// The whole game as design data: the maps and levels, and the scenes built from them.
#include "content/game_content.h"

namespace engine {
class Runtime;
}

namespace content {

/// The levels and maps shipped with the game: read and checked from the data folder when the
/// program is built, and built into it in a compact form (content/baked_content.h), decoded on
/// first use.
const GameContent& BuiltInContent();

/// Registers "Menu00", "Menu01" and one scene per level with the runtime.
void RegisterGameScenes(engine::Runtime& runtime, const GameContent& content);
/// The same for the built-in content. A faulty design file fails the program's build, so nothing
/// here reads or checks a level file.
void RegisterBuiltInScenes(engine::Runtime& runtime);

}  // namespace content
