#pragma once
// The names by which scenes ask for the game's meshes, sprites and music. The art itself is made
// by code when a scene first draws it; a scene only names it.
namespace content::art {

// Meshes (engine::MeshRenderer::mesh). One board tile is one unit; a mesh stands on y = 0.
inline constexpr const char* kMeshFloor = "floor";        // a floor tile, top at y = 0
inline constexpr const char* kMeshWall = "wall";          // a block one tile high
inline constexpr const char* kMeshRobot = "robot";
inline constexpr const char* kMeshTreasure = "treasure";
inline constexpr const char* kMeshCup = "cup";
inline constexpr const char* kMeshStairs = "stairs";
inline constexpr const char* kMeshBridge = "bridge";      // IfTwoBridge
inline constexpr const char* kMeshBridgeCtr = "bridge2";  // IFBridgeCtr
inline constexpr const char* kMeshHazard = "hazard";
inline constexpr const char* kMeshInteractive = "lever";
inline constexpr const char* kMeshShelf = "shelf";        // the wide plane under the board

// Sprites (engine::Image::sprite); an empty sprite draws a plain rectangle.
inline constexpr const char* kSpritePanel = "panel";        // rounded panel
inline constexpr const char* kSpriteButton = "button";      // rounded button face
inline constexpr const char* kSpriteCircle = "circle";
inline constexpr const char* kSpriteStar = "star";
inline constexpr const char* kSpriteLock = "lock";
inline constexpr const char* kSpritePlay = "play";
inline constexpr const char* kSpriteRestart = "restart";
inline constexpr const char* kSpriteExit = "exit";
inline constexpr const char* kSpriteNext = "next";
inline constexpr const char* kSpriteSpeed = "speed";
inline constexpr const char* kSpriteMusic = "music";
inline constexpr const char* kSpriteSound = "sound";
inline constexpr const char* kSpriteBack = "back";
inline constexpr const char* kSpriteTreasure = "treasure";
inline constexpr const char* kSpriteCup = "cup";
inline constexpr const char* kSpriteCompass = "compass";
// Instruction icons: "icon/" + the InstructionType name ("icon/GoUp", "icon/Do", "icon/If1", ...).
inline constexpr const char* kSpriteIconPrefix = "icon/";

// Music tracks (level files' "music").
inline constexpr const char* kMusicMenu = "menu";
inline constexpr const char* kMusicMeadow = "meadow";
inline constexpr const char* kMusicWorkshop = "workshop";

}  // namespace content::art
