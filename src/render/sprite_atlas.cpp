#include "render/sprite_atlas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace render {

SpriteAtlas::SpriteAtlas() { glGenTextures(1, &texture_); }

SpriteAtlas::~SpriteAtlas() { glDeleteTextures(1, &texture_); }

void SpriteAtlas::Refresh(const engine::SpriteLibrary& library) {
  if (library.version() == version_) return;
  version_ = library.version();
  sprites_.clear();

  std::vector<std::pair<std::string, const engine::Sprite*>> fields;
  int cell = 1;
  for (const std::string& name : library.Names()) {
    const engine::Sprite* s = library.Find(name);
    if (s->shape != engine::SpriteShape::Field || s->fieldSize <= 0) {
      sprites_[name] = {s};
      continue;
    }
    fields.emplace_back(name, s);
    cell = std::max(cell, s->fieldSize + 2);  // one texel of empty border each side
  }
  const int perRow = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(fields.size())))));
  int size = 64;
  while (size < perRow * cell) size *= 2;

  std::vector<std::uint8_t> texels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 2, 0);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const engine::Sprite& s = *fields[i].second;
    const int ox = static_cast<int>(i) % perRow * cell + 1, oy = static_cast<int>(i) / perRow * cell + 1;
    for (int y = 0; y < s.fieldSize; ++y)
      for (int x = 0; x < s.fieldSize; ++x) {
        const std::size_t src = static_cast<std::size_t>(y * s.fieldSize + x);
        const std::size_t dst = (static_cast<std::size_t>(oy + y) * static_cast<std::size_t>(size) +
                                 static_cast<std::size_t>(ox + x)) * 2;
        texels[dst] = s.body[src];
        texels[dst + 1] = s.detail.empty() ? 0 : s.detail[src];
      }
    const float inv = 1.0f / static_cast<float>(size);
    // Half a texel in, so bilinear sampling never reaches the neighbour.
    sprites_[fields[i].first] = {&s, (static_cast<float>(ox) + 0.5f) * inv, (static_cast<float>(oy) + 0.5f) * inv,
                                 (static_cast<float>(ox + s.fieldSize) - 0.5f) * inv,
                                 (static_cast<float>(oy + s.fieldSize) - 0.5f) * inv};
  }
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, size, size, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
               texels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

const AtlasSprite* SpriteAtlas::Find(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace render
