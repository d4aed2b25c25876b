#pragma once
// FaceTarget holds a world-space UI surface turned in one fixed world direction, whatever its
// parent does, and draws it through the main camera.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class FaceTarget : public engine::Component {
 public:
  void OnStart() override;
  void OnFrame() override;

 private:
  engine::Vec3 direction{0, 0, -1};
};

}  // namespace game
