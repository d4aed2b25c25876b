#pragma once
// Art made by code, found by name: the process's meshes and sprites. Art is immutable once added,
// so every runtime of the process may share it. An entry may be made the first time it is looked
// up: art made by code costs start-up time for every piece, and a screen shows only a few.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <class Art>
class ArtLibrary {
 public:
  /// Adds or replaces an entry (replacing bumps the version so renderers upload it again).
  void Add(std::string name, Art art) {
    std::lock_guard lock(mutex_);
    entries_.insert_or_assign(std::move(name), Entry{std::move(art), nullptr});
    ++version_;
  }
  /// As Add, with the art made the first time it is looked up. `make` must not use the library.
  void AddMadeOnUse(std::string name, Art (*make)()) {
    std::lock_guard lock(mutex_);
    entries_.insert_or_assign(std::move(name), Entry{{}, make});
    ++version_;
  }
  /// The art of that name (made now if it is made on use), or nullptr. The pointer stays valid
  /// until the name is replaced.
  const Art* Find(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    const Entry& entry = it->second;
    if (entry.make) {
      entry.art = entry.make();
      entry.make = nullptr;
    }
    return &entry.art;
  }
  /// Whether an entry of that name was added; does not make it.
  bool Contains(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return entries_.find(name) != entries_.end();
  }
  /// Changes with every Add.
  std::uint64_t version() const {
    std::lock_guard lock(mutex_);
    return version_;
  }
  std::vector<std::string> Names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [name, entry] : entries_) out.push_back(name);
    return out;
  }

 private:
  struct Entry {
    mutable Art art;
    mutable Art (*make)();  // until the art is made
  };
  mutable std::mutex mutex_;
  std::map<std::string, Entry, std::less<>> entries_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
