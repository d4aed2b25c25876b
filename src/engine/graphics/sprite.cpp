#include "engine/graphics/sprite.h"

namespace engine {

void SpriteLibrary::Add(std::string name, Sprite sprite) {
  std::lock_guard lock(mutex_);
  sprites_.insert_or_assign(std::move(name), std::move(sprite));
  ++version_;
}

const Sprite* SpriteLibrary::Find(std::string_view name) const {
  std::lock_guard lock(mutex_);
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

std::uint64_t SpriteLibrary::version() const {
  std::lock_guard lock(mutex_);
  return version_;
}

std::vector<std::string> SpriteLibrary::Names() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& [name, sprite] : sprites_) out.push_back(name);
  return out;
}

SpriteLibrary& Sprites() {
  static SpriteLibrary library;
  return library;
}

}  // namespace engine
