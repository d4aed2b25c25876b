#pragma once
// A multicast callback without arguments: listeners are called in the order they were added.
// Raising with no listener does nothing; a listener may remove itself (or another) while the
// notification is being raised, and one added during a raise is first called on the next raise.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

using NotificationToken = std::uint64_t;

class Notification {
 public:
  Notification() = default;
  /// Tokens start after `firstToken` (keeps two notifications' tokens apart).
  explicit Notification(NotificationToken firstToken) : lastToken_(firstToken) {}

  NotificationToken Add(std::function<void()> listener) {
    const NotificationToken token = ++lastToken_;
    listeners_.push_back({token, std::move(listener)});
    return token;
  }

  /// Removes the listener with this token; false if it was not there.
  bool Remove(NotificationToken token) {
    if (token == 0) return false;
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if (it->token != token) continue;
      if (raising_ > 0) {
        it->token = 0;  // the running raise skips it; compacted when it ends
        dirty_ = true;
      } else {
        listeners_.erase(it);
      }
      return true;
    }
    return false;
  }

  void Raise() {
    ++raising_;
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (listeners_[i].token == 0) continue;
      auto fn = listeners_[i].fn;  // the listener may remove itself while it runs
      fn();
    }
    if (--raising_ == 0 && dirty_) {
      std::erase_if(listeners_, [](const Entry& e) { return e.token == 0; });
      dirty_ = false;
    }
  }

  std::size_t listenerCount() const {
    std::size_t n = 0;
    for (const auto& l : listeners_) n += l.token != 0;
    return n;
  }
  void Clear() {
    if (raising_ > 0) {
      for (auto& l : listeners_) l.token = 0;
      dirty_ = true;
    } else {
      listeners_.clear();
    }
  }

 private:
  struct Entry {
    NotificationToken token;
    std::function<void()> fn;
  };
  std::vector<Entry> listeners_;
  NotificationToken lastToken_ = 0;
  int raising_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
