#pragma once
// Builds a whole level scene from its design data: the board with its items, the robot, the
// hazard plane under the board, the camera, the tile templates, the child's controls (palette,
// program panels, buttons, counters, compass), the windows and the singletons.
#include <vector>

#include "content/level_data.h"

namespace engine {
class Scene;
}

namespace content {

/// The names of the level's controls and windows, for whatever taps or inspects them (the
/// command-line tool, tests, tutorials).
namespace level_ui {
inline constexpr const char* kCanvas = "LevelUI";
inline constexpr const char* kPalette = "Palette";
inline constexpr const char* kProgram = "Program";
inline constexpr const char* kFunction = "Function";
inline constexpr const char* kIf = "If";
/// The touch areas that make a panel (or an IF half) the editing target. Their title picture
/// lies inside them and outside every slot, so tapping the title never touches a tile.
inline constexpr const char* kProgramTitle = "ProgramTitle";
inline constexpr const char* kFunctionTitle = "FunctionTitle";
inline constexpr const char* kIfTrueTitle = "IfTrueTitle";
inline constexpr const char* kIfFalseTitle = "IfFalseTitle";
/// On a palette slot: switches between the function and the IF panel when both are offered.
inline constexpr const char* kSwapIndicator = "SwapPanel";
inline constexpr const char* kPlayButton = "PlayButton";
inline constexpr const char* kRestartButton = "RestartButton";
inline constexpr const char* kExitButton = "ExitButton";
inline constexpr const char* kSpeedButton = "SpeedButton";
inline constexpr const char* kTreasureCounter = "TreasureCounter";
inline constexpr const char* kCupCounter = "CupCounter";
inline constexpr const char* kCompassContainer = "CompassContainer";
inline constexpr const char* kTutorialContainer = "TutorialContainer";
inline constexpr const char* kWinWindow = "WinWindow";
inline constexpr const char* kLostWindow = "LostWindow";
inline constexpr const char* kExitWindow = "ExitWindow";
/// Inside the win window, shown only on "WinMap": the next level lies on a new map.
inline constexpr const char* kNextMapHint = "NextMapHint";
}  // namespace level_ui

/// Names of the board's scene objects.
namespace level_board {
inline constexpr const char* kRobot = "Robot";
inline constexpr const char* kHazardPlane = "HazardPlane";
/// How far under the board's top the hazard plane's top lies.
inline constexpr float kHazardPlaneDepth = 3;
}  // namespace level_board

/// Fills `scene` with the level.
void BuildLevelScene(engine::Scene& scene, const LevelData& level);

/// The world position of a board cell's top centre.
struct CellPosition {
  float x, z;
};
constexpr CellPosition CellCentre(BoardCell cell) {
  return {-static_cast<float>(cell.column), static_cast<float>(cell.row)};
}
/// The robot's yaw in degrees for a facing, as the robot's step table turns it.
float YawOf(Facing facing);

}  // namespace content
