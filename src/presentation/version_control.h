#pragma once
// VersionControl: the menu's version label. It also carries a hidden switch: tapping the label
// more than `noOfClicksToUnlock` times opens every level on the map until the app restarts.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Text;
}

namespace game {

class VersionControl : public engine::Component {
 public:
  // Configured.
  engine::Ref<engine::Text> version;
  /// Taps that are ignored before the switch acts.
  int noOfClicksToUnlock = 10;

  int noOfClicks = 0;

  /// One tap on the label.
  void UpdateNoOfClicks();

  void OnStart() override;
};

}  // namespace game
