/*
 * Keeps a value within its range and mirrors it into the anchors of the fill and handle
 * rectangles. Pointer positions become a fraction of the slider's rectangle, then a value; they
 * and calls from code all end in Set, which stores the value and moves the visuals before it
 * notifies.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/fault.h"
#include "engine/core/number_text.h"
#include "engine/core/scene_object.h"

namespace engine {

void Slider::OnStart() {
  if (minValue > maxValue)
    ThrowInvalidArgument({"Slider '", object().name, "': minValue ", FixedDecimals(minValue, 6),
                          " is above maxValue ", FixedDecimals(maxValue, 6)});
  // Brings the starting value into the configured range without an event: 0 in a range of 5..10
  // becomes 5.
  SetValueWithoutNotify(value_);
}

void Slider::Set(float v, bool notify) {
  // Setters can run before OnStart has checked the range, and std::clamp is undefined when its
  // lower bound exceeds the upper.
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  const bool changed = v != value_;
  value_ = v;
  // Runs for an unchanged value too, because the range, the direction and the rectangles are
  // public fields that may have changed since the last call.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  const float span = maxValue - minValue;
  return std::fabs(span) < 1e-12f ? 0 : (value_ - minValue) / span;
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const bool horizontal =
      direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  const bool reversed =
      direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  // Anchors count from the left and the bottom, so a reversed slider fills from the far end: t =
  // 0.25 spans 0.75..1 instead of 0..0.25.
  const float lo = reversed ? 1 - t : 0;
  const float hi = reversed ? 1 : t;
  if (RectTransform* fill = fillRect.get())
    fill->SetAnchors(horizontal ? Vec2{lo, 0} : Vec2{0, lo}, horizontal ? Vec2{hi, 1} : Vec2{1, hi});
  if (RectTransform* handle = handleRect.get()) {
    const float at = reversed ? 1 - t : t;
    handle->SetAnchors(horizontal ? Vec2{at, 0} : Vec2{0, at}, horizontal ? Vec2{at, 1} : Vec2{1, at});
  }
}

void Slider::SetFromPointer(Vec2 position) {
  if (!interactable) return;
  const Rect r = PlacementOf(object()).WorldRect();
  const bool horizontal =
      direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  const float extent = horizontal ? r.width() : r.height();
  if (extent <= 0) return;
  float t = horizontal ? (position.x - r.min.x) / extent : (position.y - r.min.y) / extent;
  t = std::clamp(t, 0.0f, 1.0f);
  // Undoes the mirroring of UpdateVisuals: a press at 20% of the width of a right-to-left slider
  // gives t = 0.8, which is 8 in a range of 0..10.
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) { SetFromPointer(e.position); }
void Slider::OnDrag(const PointerEventData& e) { SetFromPointer(e.position); }

}  // namespace engine
