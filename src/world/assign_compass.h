#pragma once
// AssignCompass puts the level's compass display under the button manager's compass container
// and makes it follow the yaw of this component's object.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace game {

class AssignCompass : public engine::Component {
 public:
  // Configured.
  engine::Ref<engine::SceneObject> CompassUIObjectPrefab;

  void OnStart() override;
};

}  // namespace game
