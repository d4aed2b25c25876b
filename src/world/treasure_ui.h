#pragma once
// TreasureUI is the level's treasure counter: it counts every treasure pickup into the score
// keeper and shows collected/total. A level must have exactly one, and treasures to collect.
#include "engine/core/component.h"
#include "engine/core/notification.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class TreasureUI : public engine::Component {
 public:
  // Configured.
  engine::Ref<engine::Text> treasureText;

  /// A treasure was picked up: one more.
  void UpdateTreasureUI();
  void UpdateTreasureUIValues(int newValue);

  void OnActivate() override;
  void OnDeactivate() override;
  void OnStart() override;

 private:
  engine::NotificationToken pickUpListener = 0;
};

}  // namespace game
