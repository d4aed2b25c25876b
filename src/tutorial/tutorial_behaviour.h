#pragma once
// TutorialBehaviour: a tutorial step presenter. While the tutorial step equals its Step it shows a
// tutorial panel with its Text; the kinds add an overlay that darkens the screen, a hole over the
// control to touch, and the action that ends the step (a click, a tap, a press or a time-out).
//
// A shown step is this tree, made at run time:
//   "Tutorial Panel"            under the level's tutContainer, else the nearest canvas
//     "Tutorial Mask"           first child: drawn below the text; clips the overlay
//       "Tutorial Unmask Hole"  the hole cut into the overlay (kinds with a hole)
//       "Tutorial Overlay"      the darkening overlay, which takes touches
//     the TextPrefab instance   with the step's text
#include <cstdint>
#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/typewriter_text.h"

namespace engine {
class CutoutMask;
class RectTransform;
}  // namespace engine

namespace game {

class TutorialBehaviour : public engine::Component {
 public:
  static constexpr const char* PANEL_NAME = "Tutorial Panel";
  static constexpr const char* MASK_NAME = "Tutorial Mask";
  static constexpr const char* HOLE_NAME = "Tutorial Unmask Hole";
  static constexpr const char* OVERLAY_NAME = "Tutorial Overlay";
  static constexpr engine::Color DEFAULT_OVERLAY_COLOR{0, 0, 0, 0.5f};

  // Configured.
  std::int32_t Step = 0;
  std::string Text;
  /// The text display: a UI object with a Text and, optionally, a TypewriterText.
  engine::Ref<engine::SceneObject> TextPrefab;

  engine::Ref<engine::TypewriterText> typewriterPlayer;
  /// The panel while the step is shown.
  engine::Ref<engine::SceneObject> tutorialPanel;

  /// The step rule: show when the step is ours, hide when it is not any more.
  void OnFrame() override;

 protected:
  virtual void Show();
  virtual void Hide();
  /// Show of this base; true when this call made the panel, so a kind builds its overlay once.
  bool ShowPanel();
  /// Hide of this base; true when there was a panel to hide.
  bool HidePanel();

  /// Reports a piece the step cannot be built without (an error line naming the presenter).
  void ReportMissing(const std::string& what) const;

  // The mask objects; each starts at the world origin and is attached keeping that placement.
  /// "Tutorial Mask" as the panel's first child, covering it; with `clips` an image that takes
  /// no touches and a mask that does not draw its own graphic. Null without a panel.
  engine::SceneObject* BuildMask(bool clips);
  /// "Tutorial Unmask Hole" under the mask, scaled by `startScale`, fitted to `target`.
  engine::CutoutMask& BuildHole(engine::SceneObject& mask, float startScale, engine::RectTransform& target,
                                bool followEveryFrame);
  /// "Tutorial Overlay" under the mask, covering it, in `color`, taking touches.
  engine::SceneObject& BuildOverlay(engine::SceneObject& mask, engine::Color color);

  /// A created object: at the world origin, scale 1, no rotation, attached under `parent`.
  engine::SceneObject& CreateChild(const char* name, engine::SceneObject& parent);
  /// Covers the parent exactly (CoverViewport with no size offset).
  static engine::RectTransform& Cover(engine::SceneObject& o);
  /// Local scale 1 and no rotation; with `depth` also local depth 0. The layout owns x and y.
  static void ResetPlacement(engine::SceneObject& o, bool depth);

 private:
  engine::SceneObject* PanelParent() const;
};

}  // namespace game
