#pragma once
// FloatingText: a short message that pops up on the UI, plays its animation and removes itself
// two seconds (game time) after it is shown.
#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

class FloatingText : public engine::Component {
 public:
  static constexpr float kLifetimeSeconds = 2;

  // Configured.
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Text> colorText;

  void setText(const std::string& text);
  void setColor(engine::Color color);
  /// 0 keeps the animation's speed.
  void setAnimationSpeed(float pSpeed);
  /// 0 keeps the label's size.
  void setTextSize(int pTextSize);

  void OnActivate() override;
};

}  // namespace game
