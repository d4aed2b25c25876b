#pragma once
// Sprites made by code, and the library where the UI's images find them by name.
//
// A sprite is either a shape the renderer draws exactly at any size (a rounded rectangle, a
// circle), or a two-layer distance field: a body (the silhouette) and a detail drawn over it (the
// arrow on a tile, the keyhole of a lock). Distance fields stay sharp however large they are shown.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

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

class SpriteLibrary {
 public:
  void Add(std::string name, Sprite sprite);
  /// As Add, with a sprite made the first time it is looked up (a distance field takes time to
  /// bake, and a screen shows only a few). `make` must not use the library.
  void AddMadeOnUse(std::string name, Sprite (*make)());
  /// The sprite of that name (made now if it is made on use), or nullptr. The pointer stays
  /// valid until the name is replaced.
  const Sprite* Find(std::string_view name) const;
  /// Whether a sprite of that name was added; does not make it.
  bool Contains(std::string_view name) const;
  /// Changes with every Add.
  std::uint64_t version() const;
  std::vector<std::string> Names() const;

 private:
  struct Entry {
    mutable Sprite sprite;
    mutable Sprite (*make)();  // until the sprite is made
  };
  mutable std::mutex mutex_;
  std::map<std::string, Entry, std::less<>> sprites_;
  std::uint64_t version_ = 0;
};

/// The process's sprite library.
SpriteLibrary& Sprites();

}  // namespace engine
