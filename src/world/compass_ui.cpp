/*
 * Copies the reference's yaw each frame, negated, into the needle's z angle: 90 degrees becomes
 * -90.
 */
#include "world/compass_ui.h"

namespace game {

void CompassUI::OnFrame() {
  const engine::SceneObject* reference = refTransform.get();
  engine::SceneObject* needle = objectToRotate.get();
  if (!reference || !needle) return;
  dir.z = reference->eulerAngles().y;
  needle->SetLocalEulerAngles({-dir.x, -dir.y, -dir.z});
}

}  // namespace game
