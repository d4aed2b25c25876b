#pragma once
// The distance-field sprites of the engine's sprite library, packed into one GL texture (body in
// the luminance channel, detail in alpha). Shape sprites need no texels; they are drawn exactly.
// A sprite is packed the first time it is drawn, so a screen bakes and uploads only what it shows.
// The texels live in the texture alone: the library keeps every sprite's fields, from which the
// packed ones are uploaded again when the texture grows.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/sprite.h"
#include "render/gl.h"

namespace render {

struct AtlasSprite {
  const engine::Sprite* sprite = nullptr;  // nullptr: the library has no sprite of that name
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;    // v0 at the sprite's top
  int x = 0, y = 0;                        // the field's first texel in the atlas
};

class SpriteAtlas {
 public:
  SpriteAtlas();
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  /// Draws from `library`; forgets what was packed when the library changed since the last call.
  void Refresh(const engine::SpriteLibrary& library);
  /// The sprite of that name, packed and uploaded now if this is its first use; nullptr when the
  /// library has none.
  const AtlasSprite* Find(std::string_view name);
  GLuint texture() const { return texture_; }
  /// Texels per side of the texture (it grows when the packed fields need more room).
  int size() const { return size_; }

 private:
  void Place(AtlasSprite& entry);
  void Grow();
  void SetCoordinates(AtlasSprite& entry) const;
  void Upload(const AtlasSprite& entry);
  void AllocateTexture();

  const engine::SpriteLibrary* library_ = nullptr;
  std::map<std::string, AtlasSprite, std::less<>> sprites_;
  std::uint64_t version_ = ~0ull;
  GLuint texture_ = 0;
  int size_ = 0;
  std::vector<std::uint8_t> upload_;         // one field's texels and border on their way to the texture
  int penX_ = 0, penY_ = 0, rowHeight_ = 0;  // the shelf packer's place
};

}  // namespace render
