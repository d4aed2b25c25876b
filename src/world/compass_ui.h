#pragma once
// CompassUI turns its needle in the plane of the screen against the yaw of a reference object
// (the object that placed the compass), so the needle keeps pointing the board's way.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace game {

class CompassUI : public engine::Component {
 public:
  /// Set by AssignCompass.
  engine::Ref<engine::SceneObject> refTransform;
  // Configured.
  engine::Ref<engine::SceneObject> objectToRotate;

  void OnFrame() override;

 private:
  engine::Vec3 dir{0, 0, 0};  // z: the reference's yaw of the last frame, in degrees
};

}  // namespace game
