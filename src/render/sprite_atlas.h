#pragma once
// The distance-field sprites of the engine's sprite library, packed into one GL texture (body in
// the luminance channel, detail in alpha). Shape sprites need no texels; they are drawn exactly.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/graphics/sprite.h"
#include "render/gl.h"

namespace render {

struct AtlasSprite {
  const engine::Sprite* sprite = nullptr;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 at the sprite's top
};

class SpriteAtlas {
 public:
  SpriteAtlas();
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  /// Packs the library again when it changed since the last call.
  void Refresh(const engine::SpriteLibrary& library);
  /// The sprite of that name, or nullptr.
  const AtlasSprite* Find(std::string_view name) const;
  GLuint texture() const { return texture_; }

 private:
  std::map<std::string, AtlasSprite, std::less<>> sprites_;
  std::uint64_t version_ = ~0ull;
  GLuint texture_ = 0;
};

}  // namespace render
