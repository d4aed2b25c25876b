#pragma once
// PointerHandler: a component that receives the UI's pointer events.
//
// A touch goes to the front-most UI hit where it comes down; its events go to the nearest object,
// from that hit upwards, that carries an active PointerHandler, and to every active handler on
// that object. A drag goes to the nearest handler from the hit upwards that takes drags (a slider,
// a scroll view), once the pointer has moved past the drag threshold.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;
  Vec2 pressPosition;
  /// Movement since the previous event of this pointer, in pixels.
  Vec2 delta;
};

class PointerHandler : public Component {
 public:
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  /// The pointer came down and went up on this handler's object.
  virtual void OnPointerClick(const PointerEventData&) {}

  virtual bool TakesDrag() const { return false; }
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace engine
