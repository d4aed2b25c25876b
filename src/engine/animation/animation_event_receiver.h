#pragma once
// Components that an animator's events call. A game component derives from this next to
// engine::Component; the animator calls every component of its own object that implements it,
// in component order, enabled or not (as with the item's own operations, the receiver decides).
// Events go by name rather than by callback so that an instantiated copy calls its own
// components, not those of the template it was copied from.
#include <string_view>

namespace engine {

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  /// An event of the playing clip has been reached; `argument` is the event's integer (0 if none).
  virtual void OnAnimationEvent(std::string_view name, int argument) = 0;
};

}  // namespace engine
