#include "engine/graphics/sprite.h"

namespace engine {

void SpriteLibrary::Add(std::string name, Sprite sprite) {
  std::lock_guard lock(mutex_);
  sprites_.insert_or_assign(std::move(name), Entry{std::move(sprite), nullptr});
  ++version_;
}

void SpriteLibrary::AddMadeOnUse(std::string name, Sprite (*make)()) {
  std::lock_guard lock(mutex_);
  sprites_.insert_or_assign(std::move(name), Entry{{}, make});
  ++version_;
}

const Sprite* SpriteLibrary::Find(std::string_view name) const {
  std::lock_guard lock(mutex_);
  auto it = sprites_.find(name);
  if (it == sprites_.end()) return nullptr;
  const Entry& entry = it->second;
  if (entry.make) {
    entry.sprite = entry.make();
    entry.make = nullptr;
  }
  return &entry.sprite;
}

bool SpriteLibrary::Contains(std::string_view name) const {
  std::lock_guard lock(mutex_);
  return sprites_.find(name) != sprites_.end();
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
