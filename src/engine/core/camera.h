#pragma once
// A perspective camera on its object (looking along the object's forward, +z). The renderer
// draws the board through the main camera; game code projects world points to the screen.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.1f;
  float farClip = 200;
  bool isMain = true;

  /// The first active camera marked main (or any active camera) of the runtime's scenes.
  static Camera* Main(Runtime& runtime);
  /// Screen pixels with (0, 0) at the lower left; z is the distance along the view direction.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// The world point at pixel (x, y) and distance z along the view direction.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  float aspect() const;
};

}  // namespace engine
