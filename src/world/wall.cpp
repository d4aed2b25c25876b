#include "world/wall.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "interpreter/player.h"

namespace game {

void Wall::OnContact(engine::SceneObject& other) {
  Player* robot = other.GetComponent<Player>();
  if (!robot) return;
  // Board tiles are one unit apart with their centres on whole numbers.
  const engine::Vec3 at = robot->object().position();
  robot->nextPosition = {std::round(at.x), at.y, std::round(at.z)};
}

}  // namespace game
