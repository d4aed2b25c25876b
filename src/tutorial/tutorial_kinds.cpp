/*
 * Shows three kinds of tutorial step and advances the player's step count when a click, a tap or
 * the clock ends one. Each Show gives up when ShowPanel returns false, then lays an overlay in the
 * default colour over a mask. The button kind also fits a hole and hooks the button, and its Hide
 * takes those hooks off again.
 */
#include "tutorial/tutorial_kinds.h"

#include "engine/ui/button.h"
#include "engine/ui/cutout_mask.h"
#include "engine/ui/hole_touch_filter.h"
#include "engine/ui/rect_transform.h"
#include "tutorial/player_session.h"

namespace game {

void TutorialButton::Show() {
  if (!ShowPanel()) return;
  auto* button = object().GetComponent<engine::Button>();
  auto* target = object().GetComponent<engine::RectTransform>();
  if (!button || !target) {
    ReportMissing("a TutorialButton needs a button with a layout rectangle on its own object");
    return;
  }
  incrementToken_ = button->onClick.AddListener([] { PlayerSession::IncrementTutorialStep(); });
  // The Ref is checked on each click, so a button that outlives its presenter calls nothing.
  hideToken_ = button->onClick.AddListener([self = engine::Ref<TutorialButton>(this)] {
    if (TutorialButton* presenter = self.get()) presenter->Hide();
  });

  engine::SceneObject& mask = *BuildMask(true);
  engine::CutoutMask& hole = BuildHole(mask, HOLE_SCALE, *target, /*followEveryFrame=*/false);
  // The hole stays where it was fitted, a little larger than its button.
  if (auto* rect = hole.object().GetComponent<engine::RectTransform>()) {
    const engine::Vec2 size = rect->sizeDelta();
    const engine::Vec2 grown = size * HOLE_SCALE;
    // Growing the size moves the centre unless the pivot is in the middle, so the position is
    // shifted back. With pivot (0, 0) and size 100 x 50, the grown size is 120 x 60 and the shift
    // (-10, -5), leaving the same margin on all sides.
    const engine::Vec2 fromCentre = engine::Vec2{0.5f, 0.5f} - rect->pivot();
    rect->SetSizeDelta(grown);
    rect->SetAnchoredPosition(rect->anchoredPosition() +
                              engine::Vec2{fromCentre.x * (size.x - grown.x), fromCentre.y * (size.y - grown.y)});
  }
  engine::SceneObject& overlay = BuildOverlay(mask, DEFAULT_OVERLAY_COLOR);
  overlay.AddComponent<engine::HoleTouchFilter>().hole = hole;
}

void TutorialButton::Hide() {
  if (!HidePanel()) return;
  if (auto* button = object().GetComponent<engine::Button>()) {
    button->onClick.RemoveListener(incrementToken_);
    button->onClick.RemoveListener(hideToken_);
  }
  incrementToken_ = hideToken_ = 0;
}

void TutorialClick::Show() {
  if (!ShowPanel()) return;
  engine::SceneObject& mask = *BuildMask(false);
  engine::SceneObject& overlay = BuildOverlay(mask, DEFAULT_OVERLAY_COLOR);
  overlay.AddComponent<engine::Button>().onClick.AddListener([] { PlayerSession::IncrementTutorialStep(); });
}

void TutorialTimed::Show() {
  if (!ShowPanel()) return;
  engine::SceneObject& mask = *BuildMask(false);
  mask.SetLocalScale({1, 1, 1});
  BuildOverlay(mask, DEFAULT_OVERLAY_COLOR).SetLocalScale({1, 1, 1});
  StartRoutine(EndAfterWait());
}

engine::Routine TutorialTimed::EndAfterWait() {
  // The step count moves on before Hide takes the panel away.
  co_await engine::WaitSeconds{SecondsToWait};
  PlayerSession::IncrementTutorialStep();
  Hide();
}

}  // namespace game
