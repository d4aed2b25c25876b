#pragma once
// LevelButtonMgt handles the level's buttons and windows. This is its part the editor needs:
// the exit window (tiles ignore taps while it is shown) and returning the program panels to
// their idle look.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace game {

class Panel;

class LevelButtonMgt : public engine::Component {
 public:
  // Configured.
  engine::Ref<engine::SceneObject> exitWindow;

  bool ExitWindowShown() const { return exitWindow && exitWindow->activeInHierarchy(); }
  /// DeActivatePanel on every panel below this object except the palette.
  void DeActivateAllSpecialPanels();

  void OnStart() override;

 private:
  void CollectPanels();
  std::vector<engine::Ref<Panel>> panels;
  bool panelsCollected = false;
};

}  // namespace game
