#include "render/sprite_atlas.h"

#include <algorithm>

#include "render/zeroed_bytes.h"

namespace render {

namespace {
constexpr int kFirstSize = 512;  // the game's fields fit; the texture doubles when they do not
constexpr int kChannels = 2;     // body, detail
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
  texels_ = ZeroedBytes(static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_) * kChannels);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Empty: the GL clears it, and each field is uploaded when it is packed.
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
    if (entry.sprite && entry.sprite->shape == engine::SpriteShape::Field && entry.sprite->fieldSize > 0) Place(entry);
    it = sprites_.emplace(std::string(name), entry).first;
  }
  return it->second.sprite ? &it->second : nullptr;
}

void SpriteAtlas::Place(AtlasSprite& entry) {
  const engine::Sprite& s = *entry.sprite;
  const int cell = s.fieldSize + 2;  // one texel of empty border each side
  if (penX_ + cell > size_) penX_ = 0, penY_ += rowHeight_, rowHeight_ = 0;
  while (penY_ + cell > size_ || cell > size_) Grow();
  entry.x = penX_ + 1, entry.y = penY_ + 1;
  penX_ += cell;
  rowHeight_ = std::max(rowHeight_, cell);
  for (int y = 0; y < s.fieldSize; ++y)
    for (int x = 0; x < s.fieldSize; ++x) {
      const std::size_t src = static_cast<std::size_t>(y * s.fieldSize + x);
      const std::size_t dst = (static_cast<std::size_t>(entry.y + y) * static_cast<std::size_t>(size_) +
                               static_cast<std::size_t>(entry.x + x)) * kChannels;
      texels_[dst] = s.body[src];
      texels_[dst + 1] = s.detail.empty() ? 0 : s.detail[src];
    }
  SetCoordinates(entry);
  Upload(entry.x, entry.y, s.fieldSize, s.fieldSize);
}

void SpriteAtlas::Grow() {
  // Twice the side: the packed fields keep their texels, and their coordinates follow.
  const int old = size_;
  size_ *= 2;
  std::vector<std::uint8_t> grown =
      ZeroedBytes(static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_) * kChannels);
  for (int y = 0; y < old; ++y)
    std::copy_n(texels_.begin() + static_cast<std::ptrdiff_t>(y) * old * kChannels, old * kChannels,
                grown.begin() + static_cast<std::ptrdiff_t>(y) * size_ * kChannels);
  texels_.swap(grown);
  for (auto& [name, entry] : sprites_)
    if (entry.sprite && entry.sprite->shape == engine::SpriteShape::Field) SetCoordinates(entry);
  Upload(0, 0, size_, size_);
}

void SpriteAtlas::SetCoordinates(AtlasSprite& entry) const {
  // Half a texel in, so bilinear sampling never reaches the neighbour.
  const float inv = 1.0f / static_cast<float>(size_);
  const int n = entry.sprite->fieldSize;
  entry.u0 = (static_cast<float>(entry.x) + 0.5f) * inv, entry.v0 = (static_cast<float>(entry.y) + 0.5f) * inv;
  entry.u1 = (static_cast<float>(entry.x + n) - 0.5f) * inv, entry.v1 = (static_cast<float>(entry.y + n) - 0.5f) * inv;
}

void SpriteAtlas::Upload(int x, int y, int width, int height) {
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (width == size_ && height == size_) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, size_, size_, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                 texels_.data());
    return;
  }
  // OpenGL ES 2 has no row length for uploads: the rectangle's rows go together first.
  upload_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels);
  for (int row = 0; row < height; ++row)
    std::copy_n(texels_.begin() + (static_cast<std::ptrdiff_t>(y + row) * size_ + x) * kChannels, width * kChannels,
                upload_.begin() + static_cast<std::ptrdiff_t>(row) * width * kChannels);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, upload_.data());
}

}  // namespace render
