#pragma once
// AvailableSoonMenu: the notice that new levels are coming, with a way for a grown-up (behind the
// parental gate) to the donation dialog.
#include "engine/core/component.h"

namespace game {

class AvailableSoonMenu : public engine::Component {
 public:
  /// Closes the notice; inside a level it also leaves the level.
  void Exit();
  /// The parental gate, then the donation dialog.
  void OpenBuyCoffeeMenu();
};

}  // namespace game
