#pragma once
// The custom tutorial step presenters: they take the overlay colour and the hole's starting scale
// from the scene's TutorialMtg, keep their hole on its target every frame, and remove themselves
// before their first frame when the manager's showTutorial is off.
#include "engine/core/routine.h"
#include "engine/ui/ui_event.h"
#include "tutorial/tutorial_behaviour.h"

namespace game {

class TutorialCustomBehaviour : public TutorialBehaviour {
 public:
  /// Removes this presenter when the registered manager's showTutorial is off.
  void OnStart() override;

 protected:
  engine::Color OverlayColor() const;
  float StartScale() const;
  struct MaskedOverlay {
    engine::SceneObject* overlay = nullptr;
    engine::CutoutMask* hole = nullptr;
  };
  /// The mask, hole and overlay over `target`, in the manager's colour (none without a panel).
  MaskedOverlay BuildMaskedOverlay(engine::RectTransform& target, bool resetPosition);
  /// The masked overlay over this presenter's own rectangle; none (reported as missing for
  /// `kind`) without one.
  engine::SceneObject* BuildOverlayOnOwnRect(const char* kind);
};

/// A hole over the button on the presenter's object (or below it); clicking it ends the step.
/// The mask objects and listeners come 0.05 s after the panel, so the layout has settled.
class TutorialCustomButton : public TutorialCustomBehaviour {
 public:
  static constexpr float BUILD_DELAY_SECONDS = 0.05f;

 protected:
  void Show() override;
  void Hide() override;

 private:
  engine::Routine BuildAfterDelay();
  engine::UiListenerToken incrementToken_ = 0;
  engine::UiListenerToken hideToken_ = 0;
};

/// A hole over the presenter's own rectangle; a tap anywhere on the overlay, hole included,
/// ends the step.
class TutorialCustomClick : public TutorialCustomBehaviour {
 protected:
  void Show() override;
};

/// As TutorialCustomClick, but the step ends as soon as a finger comes down.
class TutorialCustomMove : public TutorialCustomBehaviour {
 protected:
  void Show() override;
};

}  // namespace game
