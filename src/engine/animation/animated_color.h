#pragma once
// AnimatedColor: the tint that an animator's fade track writes. The UI and the renderer
// multiply the colour of the graphic on the same object by it (white: no change), so a fade
// never overwrites a colour that the game set through its own setters.
#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

class AnimatedColor : public Component {
 public:
  Color color = Color::White();
};

/// The tint of `object` (white when it has no AnimatedColor).
Color AnimatedTint(const SceneObject& object);

}  // namespace engine
