#pragma once
#include "engine/core/component.h"

namespace game {

/// A hazard: the robot touching it stops where it stands and the run ends at the interpreter's
/// next free tick. Anything else touching it changes nothing.
class SetLostOnContact : public engine::Component {
 public:
  void OnContact(engine::SceneObject& other) override;
};

}  // namespace game
