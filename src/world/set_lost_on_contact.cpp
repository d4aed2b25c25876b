/*
 * Ends the run when an object carrying a Player touches the hazard: that robot is stopped first,
 * then the interpreter is told.
 */
#include "world/set_lost_on_contact.h"

#include "engine/core/scene_object.h"
#include "interpreter/logic_manager.h"
#include "interpreter/player.h"

namespace game {

void SetLostOnContact::OnContact(engine::SceneObject& other) {
  Player* robot = other.GetComponent<Player>();
  if (!robot) return;
  robot->SetTargetPositionAchieved();
  if (LogicManager* logic = LogicManager::instance.get()) logic->SetLevelIsOver();
}

}  // namespace game
