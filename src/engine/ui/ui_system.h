#pragma once
// The UI's per-frame system: the active canvases, the layout pass and the pointer events.
//
// Its step (in the input phase) runs the layout pass (see UiLayout), so that SceneObject positions
// of UI objects are current for game code; rectangles read through RectTransform are always
// computed fresh, whether or not the pass has run.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_pointer_events.h"
#include "engine/ui/ui_raycast.h"

namespace engine {

class UiSystem final : public EngineSystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Input;

  UiSystem();

  void Step(Runtime& runtime) override;

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  /// The active root screen-space canvases, back to front. The pointers are valid for the call.
  const std::vector<Canvas*>& CanvasesBackToFront();

  /// Fills `hits` front to back (see ui_raycast.h).
  void Raycast(Vec2 screenPoint, std::vector<UiHit>& hits);
  /// Lays out every canvas now. The step lays out only what changed: a rectangle, a UI object's
  /// placement, parent or activity (that object's subtree), a canvas or the screen (everything).
  void SyncLayout();

  UiPointerEvents& pointers() { return pointers_; }

 private:
  std::vector<Ref<Canvas>> canvases_;  // in activation order
  std::vector<Canvas*> ordered_;
  UiLayout layout_;
  UiPointerEvents pointers_;
};

}  // namespace engine
