#pragma once
// Sprites made by code, and the library where the UI's images find them by name.
//
// A sprite is either a shape the renderer draws exactly at any size (a rounded rectangle, a
// circle), or a two-layer distance field: a body (the silhouette) and a detail drawn over it (the
// arrow on a tile, the keyhole of a lock). Distance fields stay sharp however large they are shown.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/graphics/art_library.h"

namespace engine {

enum class SpriteShape { Field, RoundedRect, Circle };

struct Sprite {
  SpriteShape shape = SpriteShape::Field;
  /// RoundedRect: corner radius as a fraction of the shorter side (0..0.5).
  float cornerRadius = 0.2f;
  /// RoundedRect, Circle: the lower part of this height fraction is shaded darker (a raised face).
  float bevel = 0;

  /// Field: texels per side, and the distances of each texel to the body's and the detail's edge
  /// (kFieldEdge on the edge, larger inside; kFieldUnitsPerTexel per texel of distance).
  int fieldSize = 0;
  std::vector<std::uint8_t> body;
  std::vector<std::uint8_t> detail;  // empty: no detail layer
  /// The colours of the two layers before the image's tint multiplies them.
  Color bodyColor = Color::White();
  Color detailColor = Color::White();

  static constexpr std::uint8_t kFieldEdge = 128;
  static constexpr float kFieldUnitsPerTexel = 16;
};

/// The sprites of a process, by name; the renderer bakes a sprite the first time it draws it.
using SpriteLibrary = ArtLibrary<Sprite>;
// Its code is made once, in sprite.cpp.
extern template class ArtLibrary<Sprite>;

/// The process's sprite library.
SpriteLibrary& Sprites();

}  // namespace engine
