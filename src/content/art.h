#pragma once
// The game's art made by code: every mesh and sprite named in art_names.h, added to the engine's
// libraries. Safe to call more than once; the second call does nothing.
#include <array>

#include "engine/core/math.h"
#include "engine/graphics/sprite.h"

namespace content::art {

void InstallArt();
/// The meshes and sprites on their own (InstallArt calls both).
void InstallMeshes();
void InstallSprites();

/// The star (the loading screen's and the scores'): a five-pointed polygon of these outer radii
/// for its body and its lighter detail, rounded by kStarRounding, the detail raised a little.
inline constexpr float kStarBody = 0.98f, kStarDetail = 0.5f, kStarRounding = 0.04f;
inline constexpr engine::Vec2 kStarDetailShift{0, 0.04f};
/// The star's corners at this outer radius (the inner ones at 0.45 of it), in the field's units.
std::array<engine::Vec2, 10> StarCorners(float outer);
/// The star's sprite, its fields baked now (the loading screen shows it in the game's first frame).
engine::Sprite MakeStar();

}  // namespace content::art
