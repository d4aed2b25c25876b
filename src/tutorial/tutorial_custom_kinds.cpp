/*
 * Implements presenters that lay a masked overlay with a hole over a target rectangle and move the
 * stored tutorial step on when the player touches the right thing. The button kind listens, after
 * a delay, to the button found on or below its object; the click and move kinds listen on the
 * overlay itself. Once the step has changed, the base class's frame rule takes down a panel that
 * is still up. The TutorialMtg instance decides whether the presenters stay and supplies the
 * overlay colour and the hole's starting scale.
 */
#include "tutorial/tutorial_custom_kinds.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/cutout_mask.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/hole_touch_filter.h"
#include "engine/ui/rect_transform.h"
#include "tutorial/player_session.h"
#include "tutorial/tutorial_mtg.h"

namespace game {
namespace {
// The object's own button wins over one below it. Building and Hide both search this way, so they
// arrive at the same button while the hierarchy stays as it was.
engine::Button* FindButton(const engine::SceneObject& o) {
  if (auto* own = o.GetComponent<engine::Button>()) return own;
  return o.GetComponentInChildren<engine::Button>();
}
}  // namespace

void TutorialCustomBehaviour::OnStart() {
  const TutorialMtg* manager = TutorialMtg::instance.get();
  if (!manager) {
    // The presenter stays in place here and works with the default overlay colour and a scale of
    // 1.
    ReportMissing("a custom tutorial presenter needs a TutorialMtg in its scene");
    return;
  }
  if (manager->showTutorial) return;
  runtime().DestroyNow(*this);  // at once, so the step rule never runs
}

engine::Color TutorialCustomBehaviour::OverlayColor() const {
  const TutorialMtg* manager = TutorialMtg::instance.get();
  return manager ? manager->tutorialOverlayColor : DEFAULT_OVERLAY_COLOR;
}

float TutorialCustomBehaviour::StartScale() const {
  const TutorialMtg* manager = TutorialMtg::instance.get();
  return manager ? manager->tutorialScaleMultiplier : 1;
}

TutorialCustomBehaviour::MaskedOverlay TutorialCustomBehaviour::BuildMaskedOverlay(engine::RectTransform& target,
                                                                                   bool resetPosition) {
  engine::SceneObject* mask = BuildMask(true);
  if (!mask) return {};
  // Attaching kept the world placement, so scale and rotation may be compensating for the parent
  // and are set back. Despite its name, resetPosition affects only the depth.
  ResetPlacement(*mask, resetPosition);
  engine::CutoutMask& hole = BuildHole(*mask, StartScale(), target, /*followEveryFrame=*/true);
  // Only the rotation is reset: ResetPlacement would also overwrite the starting scale just given
  // to the hole.
  hole.object().SetLocalRotation(engine::Quat::Identity());
  engine::SceneObject& overlay = BuildOverlay(*mask, OverlayColor());
  ResetPlacement(overlay, resetPosition);
  return {&overlay, &hole};
}

// --- TutorialCustomButton ---

void TutorialCustomButton::Show() {
  // Stopping when the panel was already there keeps a second routine from adding the listeners
  // twice.
  if (!ShowPanel()) return;
  StartRoutine(BuildAfterDelay());
}

engine::Routine TutorialCustomButton::BuildAfterDelay() {
  co_await engine::WaitSeconds{BUILD_DELAY_SECONDS};
  // The step may have moved on meanwhile: a hidden step must not leave listeners behind.
  if (!tutorialPanel) co_return;
  engine::Button* button = FindButton(object());
  engine::RectTransform* target = button ? button->object().GetComponent<engine::RectTransform>() : nullptr;
  if (!button || !target) {
    ReportMissing("a TutorialCustomButton needs a button with a layout rectangle on its object or below it");
    co_return;
  }
  incrementToken_ = button->onClick.AddListener([] { PlayerSession::IncrementTutorialStep(); });
  // The button may outlive this presenter, so the listener holds a Ref and looks it up on each
  // click instead of using a bare pointer.
  hideToken_ = button->onClick.AddListener([self = engine::Ref<TutorialCustomButton>(this)] {
    if (TutorialCustomButton* presenter = self.get()) presenter->Hide();
  });
  // The overlay cannot be null here: the panel was checked after the wait, and nothing since then
  // suspends the routine.
  const MaskedOverlay built = BuildMaskedOverlay(*target, /*resetPosition=*/true);
  built.overlay->AddComponent<engine::HoleTouchFilter>().hole = built.hole;
  built.overlay->AddComponent<engine::Button>();  // takes taps outside the hole and does nothing
}

void TutorialCustomButton::Hide() {
  if (!HidePanel()) return;
  if (engine::Button* button = FindButton(object())) {
    button->onClick.RemoveListener(incrementToken_);
    button->onClick.RemoveListener(hideToken_);
  }
  // Cleared so that a Hide during the next showing's delay, before new listeners exist, does not
  // hand in the old tokens.
  incrementToken_ = hideToken_ = 0;
}

// --- TutorialCustomClick and TutorialCustomMove ---

engine::SceneObject* TutorialCustomBehaviour::BuildOverlayOnOwnRect(const char* kind) {
  auto* target = object().GetComponent<engine::RectTransform>();
  if (!target) {
    ReportMissing(std::string("a ") + kind + " needs a layout rectangle on its object");
    return nullptr;
  }
  return BuildMaskedOverlay(*target, /*resetPosition=*/false).overlay;
}

void TutorialCustomClick::Show() {
  if (!ShowPanel()) return;
  engine::SceneObject* overlay = BuildOverlayOnOwnRect("TutorialCustomClick");
  if (!overlay) return;
  // No token is kept, because the listener sits on a button that is removed together with the
  // panel.
  overlay->AddComponent<engine::Button>().onClick.AddListener([] { PlayerSession::IncrementTutorialStep(); });
}

void TutorialCustomMove::Show() {
  if (!ShowPanel()) return;
  engine::SceneObject* overlay = BuildOverlayOnOwnRect("TutorialCustomMove");
  if (!overlay) return;
  overlay->AddComponent<engine::Button>();
  // Reacts as the pointer goes down, without waiting for a completed click, so the start of a drag
  // already counts.
  overlay->AddComponent<engine::EventTrigger>().onPointerDown.AddListener(
      [](const engine::PointerEventData&) { PlayerSession::IncrementTutorialStep(); });
}

}  // namespace game
