#pragma once
// The design data in a compact baked form. The shipped data folder is read by the level file
// reader when the program is built (robot-bake-levels, bake_levels.cpp) and built into the
// program in this form, so the game itself never parses or checks a level file.
#include <string>
#include <string_view>

#include "content/game_content.h"

namespace content {

/// The baked form of checked content: maps and levels as they are, in level order. Throws
/// LevelFileError for what the form cannot hold (a level out of order, a negative number), which
/// the reader's checks never let through.
std::string BakeContent(const GameContent& content);
/// Gives back exactly the content that was baked, each level's file named as the shipped one
/// ("data/levels/LevelNN.json"). Throws LevelFileError when the bytes are not a whole baked form.
GameContent DecodeBakedContent(std::string_view bytes);

/// The shipped content, baked (made at build time from the data folder).
std::string_view BuiltInBakedContent();

}  // namespace content
