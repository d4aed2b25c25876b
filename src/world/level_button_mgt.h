#pragma once
// LevelButtonMgt handles the level's buttons and windows. Its part so far: the exit window
// (tiles ignore taps while it is shown), returning the program panels to their idle look, the
// compass container, and starting every level scene at the normal game speed.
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
  /// Parent of the compass display.
  engine::Ref<engine::SceneObject> compassContainer;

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
