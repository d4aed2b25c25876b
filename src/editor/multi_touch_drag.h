#pragma once
// DragUIComponentCtrl: several touches drag objects at the same time. Each new touch that comes
// down on a draggable object takes hold of it; the object then follows that touch, keeping the
// offset it had when grabbed, until the touch is gone. Draggable objects are found by a 2D overlap
// query at the touch's screen point (UI-like objects with colliders, in a space of screen pixels)
// and chosen by a part of their name or tag.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class BoxCollider;
class GestureRecognizer;
class LongPressGesture;
class PanGesture;
struct GestureTouch;
}  // namespace engine

namespace game {

class DragUIComponentCtrl : public engine::Component {
 public:
  /// What one touch holds.
  class DragState {
   public:
    engine::Ref<engine::SceneObject> heldObject;
    /// x, y: the object's offset from the touch at the grab; z: the object's z at the grab.
    engine::Vec3 Offset{};
  };

  static constexpr int MAX_TOUCHES = 32;
  static constexpr float MOVE_THRESHOLD_UNITS = 0.3f;
  static constexpr float GRAB_RADIUS = 0.5f;

  DragUIComponentCtrl();
  DragUIComponentCtrl(const DragUIComponentCtrl& other);
  ~DragUIComponentCtrl() override;

  // Configured.
  std::string TagToDrag;
  std::string NameToDrag;
  /// The UI area on which the long-press recognizer's touches must begin.
  engine::Ref<engine::SceneObject> InstructionPanel;

  engine::PanGesture* PanGesture1() const { return pan_.get(); }
  engine::LongPressGesture* LongPressGesture() const { return longPress_.get(); }

  std::map<int, DragState> draggingObjectsByTouchId;
  std::set<int> allTouchIds;
  std::vector<int> currentTouchIds;

  void OnActivate() override;
  void OnDeactivate() override;

 private:
  void Pan_StateUpdated(engine::GestureRecognizer& gesture);
  void UpdateDragStates();
  void StartDrag(const engine::GestureTouch& touch);
  bool CanDrag(const engine::SceneObject& candidate) const;

  // Made on the first activation and kept (see CameraMove3DGestures).
  std::unique_ptr<engine::PanGesture> pan_;
  std::unique_ptr<engine::LongPressGesture> longPress_;
  std::vector<engine::BoxCollider*> overlap_;  // scratch of one query
};

}  // namespace game
