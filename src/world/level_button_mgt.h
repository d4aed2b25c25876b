#pragma once
// LevelButtonMgt is the level's button manager: play, restart, next level and quit, the exit,
// lose and win windows, and returning the program panels to their idle look when another panel
// becomes the editing target. Its object is the top of the level's UI.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/notification.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace game {

class Panel;

class LevelButtonMgt : public engine::Component {
 public:
  // Configured.
  /// While it is shown, tiles ignore taps.
  engine::Ref<engine::SceneObject> exitWindow;
  engine::Ref<engine::SceneObject> lostWindow;
  engine::Ref<engine::SceneObject> winWindow;
  /// Parent of the tutorial overlays inside the level.
  engine::Ref<engine::SceneObject> tutContainer;
  /// Parent of the compass display.
  engine::Ref<engine::SceneObject> compassContainer;
  /// Seconds before the win or lose window is shown.
  float showWindowDelay = 1;

  /// Every panel below this object, hidden ones included; collected before the first frame.
  std::vector<engine::Ref<Panel>> allPanels;

  bool ExitWindowShown() const { return exitWindow && exitWindow->activeInHierarchy(); }

  /// The play button: the run begins at the interpreter's next tick. Once a run has ended
  /// (won, lost, or over) it does nothing: the run is over, and restart loads the level anew.
  void StartLevel();
  void RestartLevel();
  void OpenNextLevel();
  void QuitLevel();
  void ShowExitWindow();
  void ShowLostWindow();
  void ShowWinWindow();
  /// DeActivatePanel on every panel below this object except the palette.
  void DeActivateAllSpecialPanels();
  /// Shows `window` after `delay` seconds (at the next frame for 0) and plays its sound.
  engine::Routine ShowWindow(engine::Ref<engine::SceneObject> window, float delay);

  /// The run of this level has ended: the end state has been reached or the level declared over.
  static bool RunHasEnded();

  void OnActivate() override;
  void OnDeactivate() override;
  void OnStart() override;

 private:
  void CollectPanels();
  bool panelsCollected = false;
  engine::NotificationToken lostToken = 0;
  engine::NotificationToken winToken = 0;
};

}  // namespace game
