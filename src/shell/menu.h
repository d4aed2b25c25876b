#pragma once
// Menu marks a screen of the main menu and tells where the camera stands to show it.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class Menu : public engine::Component {
 public:
  // Configured.
  engine::Vec3 menuCameraPosition{};
};

}  // namespace game
