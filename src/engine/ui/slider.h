#pragma once
// Slider: a value in a range, set by pressing and dragging across the slider's rectangle.
#include "engine/core/ref.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public PointerHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  SliderDirection direction = SliderDirection::LeftToRight;
  /// Stretched from the start to the value (its anchors are set), if given.
  Ref<RectTransform> fillRect;
  /// Placed at the value (its anchors are set), if given.
  Ref<RectTransform> handleRect;
  /// Called with the new value whenever the value changes.
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  /// Clamps to the range (and rounds for whole numbers); notifies when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  /// The value as 0..1 across the range.
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnStart() override;
  void OnPointerDown(const PointerEventData& e) override;
  bool TakesDrag() const override { return true; }
  void OnDrag(const PointerEventData& e) override;

 private:
  void Set(float v, bool notify);
  void SetFromPointer(Vec2 position);
  void UpdateVisuals();
  float value_ = 0;
};

}  // namespace engine
