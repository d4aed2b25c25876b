#pragma once
// UiEvent: the listeners of a UI control's event (a click, a value change).
//
// Listeners from design data (`persistent`) are configured values: they are copied with the
// component and always run first. Listeners added in code run after them, in the order added,
// and stay with the component they were added to. A listener may add or remove listeners while
// the event runs; one added then is first called by the next Invoke.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using UiListenerToken = std::uint64_t;

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  /// Actions bound in design data.
  std::vector<Listener> persistent;

  UiEvent() = default;
  UiEvent(const UiEvent& other) : persistent(other.persistent) {}
  UiEvent& operator=(const UiEvent& other) {
    persistent = other.persistent;
    return *this;
  }

  /// Adds a listener after those already there; the token removes it again.
  UiListenerToken AddListener(Listener listener) {
    const UiListenerToken token = ++lastToken_;
    (invoking_ > 0 ? added_ : listeners_).push_back({token, std::move(listener)});
    return token;
  }

  /// Removes a listener added in code; false if it was not there.
  bool RemoveListener(UiListenerToken token) {
    if (token == 0) return false;
    for (auto* list : {&listeners_, &added_}) {
      for (auto it = list->begin(); it != list->end(); ++it) {
        if (it->token != token) continue;
        if (invoking_ > 0) {
          it->token = 0;  // skipped now, erased when the event has run
        } else {
          list->erase(it);
        }
        return true;
      }
    }
    return false;
  }

  /// Removes every listener added in code; the design data's stay.
  void RemoveAllListeners() {
    for (auto* list : {&listeners_, &added_})
      for (auto& l : *list) l.token = 0;
    if (invoking_ == 0) Compact();
  }

  void Invoke(Args... args) {
    struct Guard {
      UiEvent& e;
      ~Guard() {
        if (--e.invoking_ == 0) e.Compact();
      }
    } guard{*this};
    ++invoking_;
    for (std::size_t i = 0, n = persistent.size(); i < n && i < persistent.size(); ++i)
      if (persistent[i]) persistent[i](args...);
    for (std::size_t i = 0, n = listeners_.size(); i < n; ++i)
      if (listeners_[i].token != 0) listeners_[i].fn(args...);
  }

  /// Listeners added in code and still there.
  std::size_t listenerCount() const {
    std::size_t n = 0;
    for (const auto* list : {&listeners_, &added_})
      for (const auto& l : *list) n += l.token != 0;
    return n;
  }

 private:
  struct Entry {
    UiListenerToken token;
    Listener fn;
  };
  void Compact() {
    std::erase_if(listeners_, [](const Entry& e) { return e.token == 0; });
    for (auto& e : added_)
      if (e.token != 0) listeners_.push_back(std::move(e));
    added_.clear();
  }

  std::vector<Entry> listeners_;
  std::vector<Entry> added_;  // added while the event runs
  UiListenerToken lastToken_ = 0;
  int invoking_ = 0;
};

}  // namespace engine
