#pragma once
// TutorialMtg: the scene's tutorial manager. It starts the tutorial again at step 0 whenever its
// scene starts, tells the custom step presenters whether they are wanted, holds their overlay
// colour, and turns the back key into the navigation event "Exit".
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/singleton.h"

namespace game {

class TutorialMtg : public engine::Component {
 public:
  static inline engine::Singleton<TutorialMtg> instance;

  // Configured.
  /// Whether the custom presenters of this scene stay; when false they remove themselves.
  bool showTutorial = false;
  engine::Color tutorialOverlayColor{0, 0, 0, 0.5f};
  /// Starting scale of the custom presenters' hole (each fit sets it anew).
  float tutorialScaleMultiplier = 1;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace game
