#pragma once
#include "engine/core/component.h"

namespace game {

/// A wall block: a robot that walks into it turns back to the middle of the tile it came from,
/// and its step ends there. Anything else touching it changes nothing.
class Wall : public engine::Component {
 public:
  void OnContact(engine::SceneObject& other) override;
};

}  // namespace game
