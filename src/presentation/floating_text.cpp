/*
 * Schedules its own object's destruction on activation, while the setters pass a caller's text,
 * colour, speed and size to whichever of the two references is set and otherwise do nothing.
 */
#include "presentation/floating_text.h"

#include "engine/animation/animator.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

namespace game {

void FloatingText::OnActivate() { runtime().Destroy(object(), kLifetimeSeconds); }

void FloatingText::setText(const std::string& text) {
  if (colorText) colorText->text = text;
}

void FloatingText::setColor(engine::Color color) {
  if (colorText) colorText->color = color;
}

void FloatingText::setAnimationSpeed(float pSpeed) {
  if (pSpeed != 0 && animator) animator->speed = pSpeed;
}

void FloatingText::setTextSize(int pTextSize) {
  // Zero is a "leave as configured" value, not a size.
  if (pTextSize != 0 && colorText) colorText->fontSize = static_cast<float>(pTextSize);
}

}  // namespace game
