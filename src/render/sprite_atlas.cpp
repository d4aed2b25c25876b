#include "render/sprite_atlas.h"

#include <algorithm>

namespace render {

namespace {
constexpr int kFirstSize = 512;  // the game's fields fit; the texture doubles when they do not
constexpr int kChannels = 2;     // body, detail

bool Packed(const AtlasSprite& entry) {
  return entry.sprite && entry.sprite->shape == engine::SpriteShape::Field && entry.sprite->fieldSize > 0;
}
}  // namespace

SpriteAtlas::SpriteAtlas() { glGenTextures(1, &texture_); }

SpriteAtlas::~SpriteAtlas() { glDeleteTextures(1, &texture_); }

void SpriteAtlas::Refresh(const engine::SpriteLibrary& library) {
  if (&library == library_ && library.version() == version_) return;
  library_ = &library;
  version_ = library.version();
  sprites_.clear();
  penX_ = penY_ = rowHeight_ = 0;
  size_ = kFirstSize;
  AllocateTexture();
}

void SpriteAtlas::AllocateTexture() {
  // Empty: each field is uploaded with its border when it is packed.
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, size_, size_, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

const AtlasSprite* SpriteAtlas::Find(std::string_view name) {
  auto it = sprites_.find(name);
  if (it == sprites_.end()) {
    AtlasSprite entry;
    entry.sprite = library_ ? library_->Find(name) : nullptr;
    if (Packed(entry)) Place(entry);
    it = sprites_.emplace(std::string(name), entry).first;
  }
  return it->second.sprite ? &it->second : nullptr;
}

void SpriteAtlas::Place(AtlasSprite& entry) {
  const int cell = entry.sprite->fieldSize + 2;  // one texel of empty border each side
  if (penX_ + cell > size_) penX_ = 0, penY_ += rowHeight_, rowHeight_ = 0;
  while (penY_ + cell > size_ || cell > size_) Grow();
  entry.x = penX_ + 1, entry.y = penY_ + 1;
  penX_ += cell;
  rowHeight_ = std::max(rowHeight_, cell);
  SetCoordinates(entry);
  Upload(entry);
}

void SpriteAtlas::Grow() {
  // Twice the side: the packed fields keep their places, and their coordinates follow.
  size_ *= 2;
  AllocateTexture();
  for (auto& [name, entry] : sprites_)
    if (Packed(entry)) {
      SetCoordinates(entry);
      Upload(entry);
    }
}

void SpriteAtlas::SetCoordinates(AtlasSprite& entry) const {
  // Half a texel in, so bilinear sampling never reaches the neighbour.
  const float inv = 1.0f / static_cast<float>(size_);
  const int n = entry.sprite->fieldSize;
  entry.u0 = (static_cast<float>(entry.x) + 0.5f) * inv, entry.v0 = (static_cast<float>(entry.y) + 0.5f) * inv;
  entry.u1 = (static_cast<float>(entry.x + n) - 0.5f) * inv, entry.v1 = (static_cast<float>(entry.y + n) - 0.5f) * inv;
}

void SpriteAtlas::Upload(const AtlasSprite& entry) {
  // The field with its border of zeros, body and detail side by side in each texel.
  const engine::Sprite& s = *entry.sprite;
  const int n = s.fieldSize, cell = n + 2;
  upload_.assign(static_cast<std::size_t>(cell) * static_cast<std::size_t>(cell) * kChannels, 0);
  // Raw pointers: the size-optimised build would call the vectors' accessors at every texel.
  const std::uint8_t* body = s.body.data();
  const std::uint8_t* detail = s.detail.empty() ? nullptr : s.detail.data();
  for (int y = 0; y < n; ++y) {
    std::uint8_t* out = upload_.data() + (static_cast<std::size_t>(y + 1) * static_cast<std::size_t>(cell) + 1) * kChannels;
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(n);
    for (std::size_t x = 0; x < static_cast<std::size_t>(n); ++x) {
      out[kChannels * x] = body[row + x];
      if (detail) out[kChannels * x + 1] = detail[row + x];
    }
  }
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, entry.x - 1, entry.y - 1, cell, cell, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                  upload_.data());
}

}  // namespace render
