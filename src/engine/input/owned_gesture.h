#pragma once
// A recognizer that a component owns for its whole life. It is made on the first activation,
// limited to the component's object and reporting to the component; every activation adds it to
// the gesture system and every deactivation takes it out (which resets it). It is kept rather than
// made anew, so that a handler that hides its own object cannot free the recognizer calling it,
// and showing a panel allocates nothing. A copied component starts without one.
#include <memory>
#include <utility>

#include "engine/core/component.h"
#include "engine/input/input.h"

namespace engine {

template <class G>
class OwnedGesture {
 public:
  OwnedGesture() = default;
  OwnedGesture(const OwnedGesture&) {}
  OwnedGesture& operator=(const OwnedGesture&) { return *this; }

  /// Call from OnActivate. `configure(G&)` runs once, when the recognizer is made.
  template <class Configure>
  G& Activate(Component& owner, GestureRecognizer::Callback onState, Configure&& configure) {
    if (!gesture_) {
      gesture_ = std::make_unique<G>();
      gesture_->LimitTo(owner.object());
      gesture_->stateUpdated = std::move(onState);
      configure(*gesture_);
    }
    Input::Of(owner.runtime()).AddGesture(*gesture_);
    return *gesture_;
  }
  G& Activate(Component& owner, GestureRecognizer::Callback onState) {
    return Activate(owner, std::move(onState), [](G&) {});
  }
  /// Call from OnDeactivate.
  void Deactivate(Component& owner) {
    if (gesture_ && Input::Exists(owner.runtime())) Input::Of(owner.runtime()).RemoveGesture(*gesture_);
  }

  G* get() const { return gesture_.get(); }

 private:
  std::unique_ptr<G> gesture_;
};

}  // namespace engine
