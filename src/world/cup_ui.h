#pragma once
// CupUI is the level's cup counter: it counts every cup pickup into the score keeper and shows
// collected/total. In a level without cups it removes itself.
#include "engine/core/component.h"
#include "engine/core/notification.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class CupUI : public engine::Component {
 public:
  // Configured.
  engine::Ref<engine::Text> cupText;

  /// A cup was picked up: one more.
  void UpdateCupUI();
  void UpdateCupUIValues(int newValue);

  void OnActivate() override;
  void OnDeactivate() override;
  void OnStart() override;

 private:
  engine::NotificationToken pickUpListener = 0;
};

}  // namespace game
