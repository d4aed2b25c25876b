#pragma once
// The UI's layout pass: writes each UI object's local position from its rectangle (see
// RectTransform::SyncUnder), walking the screen-space canvases top-down.
//
// It redoes only what changed. The runtime tells it which layout node changed (a rectangle, a
// UI object's placement, parent or activity); the frame's pass then lays out the subtree of each
// such node that the walk from a canvas reaches, once, and nothing else: a child's local position
// depends only on its parent's rectangle, which only a change noted on the parent or above can
// alter. A change of the screen, of the set of canvases or of a canvas's placement, a change that
// names no object, or more changes than the list holds lay out everything.
#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/ui/ui_placement.h"

namespace engine {

class Canvas;
class RectTransform;
class SceneObject;

class UiLayout final : public LayoutListener {
 public:
  UiLayout();
  ~UiLayout();
  UiLayout(const UiLayout&) = delete;
  UiLayout& operator=(const UiLayout&) = delete;

  /// The frame's pass over `canvases` (the active root screen-space canvases): nothing when
  /// nothing changed, the changed subtrees, or everything.
  void Run(Runtime& runtime, const std::vector<Canvas*>& canvases);
  /// Lays out every canvas now, whatever changed.
  void RunAll(const std::vector<Canvas*>& canvases);

  void OnLayoutChange(const SceneObject* changed) override;

 private:
  /// Enough for a frame of edits and drags; a scene load or a panel shown overflows it.
  static constexpr std::size_t kMaxChanged = 128;

  bool CanvasesUnchanged(const Runtime& runtime, const std::vector<Canvas*>& canvases) const;
  void Remember(const Runtime& runtime, const std::vector<Canvas*>& canvases);
  void RunChanged(const std::vector<Canvas*>& canvases);
  void LayOutFrom(RectTransform& changed, const std::vector<Canvas*>& canvases);
  static void LayOutCanvas(Canvas& canvas);
  static void LayOutBelow(SceneObject& object, const UiPlacement& placement);

  Runtime* runtime_ = nullptr;  // the one that tells this layout its changes
  std::vector<ObjectId> changed_;
  bool everything_ = true;
  bool running_ = false;  // the pass's own writes are no change
  std::uint32_t pass_ = 0;
  std::vector<RectTransform*> marked_;
  std::vector<RectTransform*> path_;  // from a changed node up to its root canvas

  // What the last pass laid out for.
  bool synced_ = false;
  Screen syncedScreen_;
  std::vector<ObjectId> syncedCanvases_;
  std::vector<UiPlacement> syncedPlacements_;
};

}  // namespace engine
