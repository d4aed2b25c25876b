#pragma once
// WorldScreenAnchor keeps a screen-space UI panel where a point of the 3D world appears, so that
// the menu's screens stand at their places in the world and slide past as the camera glides.
// It moves the panel's anchored position once per frame from the main camera.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class WorldScreenAnchor : public engine::Component {
 public:
  // Configured.
  /// The world point shown at the panel's centre.
  engine::Vec3 worldPoint{};

  void OnStart() override { Follow(); }
  void OnFrame() override { Follow(); }

 private:
  void Follow();
};

}  // namespace game
