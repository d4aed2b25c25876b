// The game's built-in maps and levels: baked from the data folder when the program is built.
#include "content/baked_content.h"
#include "content/game_scenes.h"

namespace content {

const GameContent& BuiltInContent() {
  static const GameContent content = DecodeBakedContent(BuiltInBakedContent());
  return content;
}

void RegisterBuiltInScenes(engine::Runtime& runtime) {
  // Decoded for the registration only: every level scene's builder keeps its own copy.
  RegisterGameScenes(runtime, DecodeBakedContent(BuiltInBakedContent()));
}

}  // namespace content
