/*
 * Reads an object's animated tint, falling back to white where no AnimatedColor exists.
 */
#include "engine/animation/animated_color.h"

#include "engine/core/scene_object.h"

namespace engine {

Color AnimatedTint(const SceneObject& object) {
  const auto* tint = object.GetComponent<AnimatedColor>();
  return tint ? tint->color : Color::White();
}

}  // namespace engine
