/*
 * Shows and removes a tutorial panel by comparing the stored tutorial step with the presenter's
 * own on each frame, and supplies the pieces that derived presenters add to the panel.
 * tutorialPanel is the shared state: Show sets it, Hide clears it, and BuildMask gives null
 * without it. A derived Show goes through ShowPanel first, then BuildMask, whose result becomes
 * the parent of the hole and the overlay.
 */
#include "tutorial/tutorial_behaviour.h"

#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/runtime.h"
#include "engine/physics/layer_mask.h"
#include "engine/ui/canvas.h"
#include "engine/ui/cutout_mask.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/rect_transform_extensions.h"
#include "tutorial/player_session.h"
#include "world/level_button_mgt.h"

namespace game {

void TutorialBehaviour::OnFrame() {
  if (!tutorialPanel && PlayerSession::GetTutorialStep() == Step) Show();
  // The step is read afresh, so if Show itself moved it on, the panel goes again in the same
  // frame.
  if (tutorialPanel && PlayerSession::GetTutorialStep() != Step) Hide();
}

void TutorialBehaviour::ReportMissing(const std::string& what) const {
  engine::Log::Error("Tutorial step " + engine::IntegerText(Step) + " on " + object().name + ": " + what);
}

engine::SceneObject* TutorialBehaviour::PanelParent() const {
  // A level without a tutContainer falls through to the canvas search instead of ending with null.
  if (const LevelButtonMgt* level = object().GetComponentInParent<LevelButtonMgt>(); level && level->tutContainer)
    return level->tutContainer.get();
  if (engine::Canvas* canvas = object().GetComponentInParent<engine::Canvas>()) return &canvas->object();
  return nullptr;
}

engine::RectTransform& TutorialBehaviour::Cover(engine::SceneObject& o) {
  auto* rect = o.GetComponent<engine::RectTransform>();
  if (!rect) rect = &o.AddComponent<engine::RectTransform>();
  RectTransformExtensions::CoverViewport(*rect);
  rect->SetSizeDelta({0, 0});  // a new rectangle's default size offset would overhang its parent
  return *rect;
}

void TutorialBehaviour::ResetPlacement(engine::SceneObject& o, bool depth) {
  o.SetLocalScale({1, 1, 1});
  o.SetLocalRotation(engine::Quat::Identity());
  if (depth) {
    const engine::Vec3 p = o.localPosition();
    o.SetLocalPosition({p.x, p.y, 0});
  }
}

engine::SceneObject& TutorialBehaviour::CreateChild(const char* name, engine::SceneObject& parent) {
  engine::SceneObject& o = runtime().CreateObject(name);
  // Attached only after creation, so the local values make up for the parent's placement: under a
  // parent scaled by 2 the child gets local scale 0.5. Callers that need plain local values set
  // them afterwards.
  o.SetParent(&parent, /*keepWorldPlacement=*/true);
  return o;
}

void TutorialBehaviour::Show() {
  if (tutorialPanel) {
    engine::Log::Error("You already have a tutorial panel going on");
    return;
  }
  engine::SceneObject* parent = PanelParent();
  engine::SceneObject& panel = runtime().CreateObject(PANEL_NAME, parent);
  // Recorded before the checks below: a step lacking a parent or a TextPrefab keeps its bare
  // panel, so OnFrame does not call Show again and repeat the error every frame.
  tutorialPanel = panel;
  Cover(panel);
  ResetPlacement(panel, true);
  panel.layer = engine::NameToLayer("UI");
  if (!parent) ReportMissing("neither a LevelButtonMgt with a tutContainer nor a canvas above it");

  if (!TextPrefab) {
    ReportMissing("TextPrefab must be assigned");
    return;
  }
  engine::SceneObject& text = runtime().Instantiate(*TextPrefab, &panel);
  text.SetActive(true);
  typewriterPlayer = text.GetComponentInChildren<engine::TypewriterText>(true);
  // A typewriter takes precedence; the plain label is filled directly only when there is none.
  if (engine::TypewriterText* typewriter = typewriterPlayer.get()) {
    typewriter->ShowText(Text);
  } else if (auto* label = text.GetComponentInChildren<engine::Text>(true)) {
    label->text = Text;
  }
}

void TutorialBehaviour::Hide() {
  if (!tutorialPanel) {
    engine::Log::Error("You don't have a tutorial panel going on");
    return;
  }
  // The text, mask, hole and overlay all hang below the panel, so they need no removal of their
  // own.
  runtime().Destroy(*tutorialPanel);
  // Gone for the step rule at once, so a second Hide in this frame reports instead of acting.
  tutorialPanel = {};
}

bool TutorialBehaviour::ShowPanel() {
  const bool hadPanel = static_cast<bool>(tutorialPanel);
  // The qualified name bypasses virtual dispatch. A plain Show() would re-enter the derived
  // override that called ShowPanel and recurse without end.
  TutorialBehaviour::Show();
  // Show leaves an existing panel alone after reporting it, so only the change from no panel to a
  // panel means this call made it.
  return !hadPanel && tutorialPanel;
}

bool TutorialBehaviour::HidePanel() {
  const bool hadPanel = static_cast<bool>(tutorialPanel);
  TutorialBehaviour::Hide();
  return hadPanel;
}

engine::SceneObject* TutorialBehaviour::BuildMask(bool clips) {
  engine::SceneObject* panel = tutorialPanel.get();
  if (!panel) return nullptr;
  engine::SceneObject& mask = CreateChild(MASK_NAME, *panel);
  // ShowPanel has already added the text, so the mask has to be moved in front of it in the child
  // order to be drawn beneath it.
  mask.SetAsFirstSibling();
  Cover(mask);
  if (clips) {
    mask.AddComponent<engine::Image>().raycastTarget = false;
    mask.AddComponent<engine::Mask>().showMaskGraphic = false;
  }
  return &mask;
}

engine::CutoutMask& TutorialBehaviour::BuildHole(engine::SceneObject& mask, float startScale,
                                                 engine::RectTransform& target, bool followEveryFrame) {
  engine::SceneObject& hole = CreateChild(HOLE_NAME, mask);
  hole.AddComponent<engine::RectTransform>();
  hole.AddComponent<engine::Image>().raycastTarget = false;
  auto& cutout = hole.AddComponent<engine::CutoutMask>();
  // Set after attaching, so it replaces the scale that made up for the parent: startScale is
  // relative to the mask, not to the world.
  hole.SetLocalScale({startScale, startScale, startScale});
  cutout.followEveryFrame = followEveryFrame;
  cutout.SetTarget(target);
  return cutout;
}

engine::SceneObject& TutorialBehaviour::BuildOverlay(engine::SceneObject& mask, engine::Color color) {
  engine::SceneObject& overlay = CreateChild(OVERLAY_NAME, mask);
  Cover(overlay);
  auto& image = overlay.AddComponent<engine::Image>();
  image.color = color;
  image.raycastTarget = true;
  return overlay;
}

}  // namespace game
