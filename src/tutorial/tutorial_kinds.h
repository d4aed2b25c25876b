#pragma once
// The tutorial step presenters that run whatever the scene's manager says: a button to click
// through a hole, a tap anywhere, and a step that ends by itself after a while.
#include "engine/core/routine.h"
#include "engine/ui/ui_event.h"
#include "tutorial/tutorial_behaviour.h"

namespace game {

/// A hole over the button on the presenter's own object; clicking the button ends the step.
class TutorialButton : public TutorialBehaviour {
 public:
  /// The hole's size relative to the button, so the child sees the button's edge.
  static constexpr float HOLE_SCALE = 1.2f;

 protected:
  void Show() override;
  void Hide() override;

 private:
  engine::UiListenerToken incrementToken_ = 0;
  engine::UiListenerToken hideToken_ = 0;
};

/// No hole: a tap anywhere on the overlay ends the step.
class TutorialClick : public TutorialBehaviour {
 protected:
  void Show() override;
};

/// No hole, and the overlay blocks every touch: the step ends after SecondsToWait of game time.
class TutorialTimed : public TutorialBehaviour {
 public:
  // Configured.
  float SecondsToWait = 5;

 protected:
  void Show() override;

 private:
  engine::Routine EndAfterWait();
};

}  // namespace game
