#pragma once
// A touch of this frame: a finger on the screen, or the mouse as touch 0 on the desktop.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  int id = 0;
  /// Screen pixels, (0, 0) at the lower left.
  Vec2 position;
  /// Where the touch was at the end of the previous frame.
  Vec2 previousPosition;
  Vec2 startPosition;
  /// Unscaled time at which the touch began.
  double startTime = 0;
  /// The last thing that happened to the touch in this frame (Began wins over Moved).
  TouchPhase phase = TouchPhase::Began;
  /// The front-most UI hit where the touch began (empty when it began on no UI element).
  Ref<SceneObject> uiHitAtStart;
  /// Whether any UI element that takes touches lay under the touch where it began.
  bool beganOverUi = false;

  bool down() const { return phase != TouchPhase::Ended && phase != TouchPhase::Cancelled; }
};

}  // namespace engine
