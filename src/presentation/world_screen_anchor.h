#pragma once
// WorldScreenAnchor keeps a screen-space UI panel where a point of the 3D world appears, so that
// the menu's screens stand at their places in the world and slide past as the camera glides.
// It moves the panel's anchored position once per frame from the main camera.
#include "engine/core/camera.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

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
  /// Looked up once (a search allocates), again only when that camera is gone.
  engine::Ref<engine::Camera> camera;
};

}  // namespace game
