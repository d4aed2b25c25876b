#pragma once
// The UI's pointer event dispatch: presses, releases, clicks and drags of each pointer (a touch,
// or the mouse as touch 0). The input step feeds it; tests may feed it directly.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_raycast.h"

namespace engine {

class UiPointerEvents {
 public:
  UiPointerEvents() { presses_.reserve(16); }

  /// How far a pointer moves before a drag starts (and a click inside a scroll view is off).
  float dragThresholdPixels = 10;

  /// A pointer came down; `hits` are the raycast at its position, front to back.
  void Down(int pointerId, Vec2 position, const std::vector<UiHit>& hits);
  void Move(int pointerId, Vec2 position);
  /// A pointer went up; `hits` are the raycast at its position, front to back.
  void Up(int pointerId, Vec2 position, const std::vector<UiHit>& hits);
  /// A pointer was taken away by the system: up without a click.
  void Cancel(int pointerId);

  /// The object that receives this pointer's events (empty when it came down on no handler).
  SceneObject* PressedObject(int pointerId) const;

  /// The nearest object from `from` upwards with an active pointer handler (that takes drags).
  static SceneObject* HandlerObject(SceneObject* from, bool forDrag);

 private:
  struct Press {
    int pointerId;
    Ref<SceneObject> pressed;
    Ref<SceneObject> dragged;
    Vec2 pressPosition;
    Vec2 lastPosition;
    bool dragging;
    bool clickable;
  };
  Press* Find(int pointerId);
  void Release(int pointerId, Vec2 position, const std::vector<UiHit>* hits);

  std::vector<Press> presses_;
};

}  // namespace engine
