#pragma once
// The test level of tests/support, dressed for the screen: meshes on the board, the robot and the
// treasure, icons on the tiles, rounded panels behind the palette and the program.
#include "engine/ui/rect_transform.h"
#include "level_fixture.h"

namespace test {

/// A level setup whose extras add the art (the fixture's layout stays as it is).
LevelSetup DressedLevelSetup();

/// Screen rectangles of the dressed level's palette and program rows.
engine::Rect PaletteRow(LevelFixture& level);
engine::Rect ProgramRow(LevelFixture& level);

}  // namespace test
