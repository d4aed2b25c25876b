#pragma once
// The registration of an animator or particle effect with the animation system while it is
// active and enabled, and the list that holds the registered ones.
#include <cstdint>
#include <vector>

namespace engine {

struct SystemSlot {
  static constexpr std::uint32_t kNone = ~0u;
  std::uint32_t index = kNone;

  SystemSlot() = default;
  /// A copied component starts unregistered; it registers when it is activated.
  SystemSlot(const SystemSlot&) {}
  SystemSlot& operator=(const SystemSlot&) { return *this; }
  bool registered() const { return index != kNone; }
};

/// Items registered in slots. Removing leaves a hole that Compact closes after the walk, so
/// items may come and go while the list is walked; items added during a walk wait for the next.
template <class T>
class SlotList {
 public:
  SlotList() { entries_.reserve(64); }

  void Add(T& item, SystemSlot& slot) {
    if (slot.registered()) return;
    slot.index = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back({&item, &slot});
  }
  void Remove(SystemSlot& slot) {
    if (!slot.registered()) return;
    if (slot.index < entries_.size()) {
      entries_[slot.index] = {};
      dirty_ = true;
    }
    slot.index = SystemSlot::kNone;
  }
  /// Calls f(T&) for every item registered when the walk began and still registered.
  template <class F>
  void ForEach(F&& f) {
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i)
      if (T* item = entries_[i].item) f(*item);
    Compact();
  }
  /// Calls f(const T&) for every registered item, changing nothing (for readers).
  template <class F>
  void Visit(F&& f) const {
    for (const Entry& e : entries_)
      if (e.item) f(static_cast<const T&>(*e.item));
  }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    T* item = nullptr;
    SystemSlot* slot = nullptr;
  };
  void Compact() {
    if (!dirty_) return;
    std::size_t out = 0;
    for (const Entry& e : entries_) {
      if (!e.item) continue;
      e.slot->index = static_cast<std::uint32_t>(out);
      entries_[out++] = e;
    }
    entries_.resize(out);
    dirty_ = false;
  }

  std::vector<Entry> entries_;
  bool dirty_ = false;
};

}  // namespace engine
