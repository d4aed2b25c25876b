/*
 * Instantiates the compass prefab in the button manager's container and gives its display this
 * object as the reference to follow; without a manager or prefab nothing is placed.
 */
#include "world/assign_compass.h"

#include "engine/core/runtime.h"
#include "world/compass_ui.h"
#include "world/level_button_mgt.h"

namespace game {

void AssignCompass::OnStart() {
  auto* buttons = runtime().FindObjectOfType<LevelButtonMgt>();
  const engine::SceneObject* prefab = CompassUIObjectPrefab.get();
  if (!buttons || !prefab) return;
  engine::SceneObject& compass = runtime().Instantiate(*prefab, buttons->compassContainer.get());
  if (auto* display = compass.GetComponent<CompassUI>()) display->refTransform = &object();
}

}  // namespace game
