/*
 * Matches the pan recognizer's tracked touches against per-touch records on each pan update, so
 * several fingers can move several objects at once. A touch id met for the first time is tested
 * once for a draggable object under it; on later updates the held object is placed at the touch
 * plus the stored offset. Ids the pan no longer tracks are dropped. Both recognizers are added to
 * the input system on activation and removed on deactivation.
 */
#include "editor/multi_touch_drag.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/input/long_press_gesture.h"
#include "engine/input/pan_gesture.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"

namespace game {

// Defaulted here, not in the header, because deleting the recognizers through unique_ptr needs
// their complete types.
DragUIComponentCtrl::DragUIComponentCtrl() = default;
DragUIComponentCtrl::~DragUIComponentCtrl() = default;

// A copy keeps the configured values; its holds start empty and its recognizers are made when it
// activates.
DragUIComponentCtrl::DragUIComponentCtrl(const DragUIComponentCtrl& other)
    : engine::Component(other),
      TagToDrag(other.TagToDrag),
      NameToDrag(other.NameToDrag),
      InstructionPanel(other.InstructionPanel) {}

void DragUIComponentCtrl::OnActivate() {
  // The recognizers are made once; a later activation only registers the same ones again.
  if (!pan_) {
    pan_ = std::make_unique<engine::PanGesture>();
    pan_->minimumNumberOfTouches = 1;
    pan_->maximumNumberOfTouches = MAX_TOUCHES;
    pan_->thresholdUnits = MOVE_THRESHOLD_UNITS;
    // The dragged objects are UI-like: their touches begin over UI.
    pan_->acceptTouchesOverUi = true;
    pan_->stateUpdated = [this](engine::GestureRecognizer& g) { Pan_StateUpdated(g); };
    longPress_ = std::make_unique<engine::LongPressGesture>();
  }
  // Outside the block above, so a changed InstructionPanel takes effect at the next activation.
  longPress_->limitTo = InstructionPanel;
  engine::Input& input = engine::Input::Of(runtime());
  input.AddGesture(*pan_);
  input.AddGesture(*longPress_);
}

void DragUIComponentCtrl::OnDeactivate() {
  if (!pan_ || !engine::Input::Exists(runtime())) return;
  engine::Input& input = engine::Input::Of(runtime());
  input.RemoveGesture(*pan_);
  input.RemoveGesture(*longPress_);
}

void DragUIComponentCtrl::Pan_StateUpdated(engine::GestureRecognizer& gesture) {
  const engine::GestureState s = gesture.state();
  if (s == engine::GestureState::Began || s == engine::GestureState::Executing || s == engine::GestureState::Ended)
    UpdateDragStates();
}

void DragUIComponentCtrl::UpdateDragStates() {
  // Starts as a copy of the known ids, from which each touch still tracked is struck out. With
  // known ids {1, 2} and tracked touches {2, 3}, touch 2 moves its object, 3 is new and 1 is left
  // over for release.
  currentTouchIds.insert(currentTouchIds.end(), allTouchIds.begin(), allTouchIds.end());
  const bool ended = pan_->state() == engine::GestureState::Ended;
  for (const engine::GestureTouch& touch : pan_->currentTrackedTouches()) {
    if (auto held = draggingObjectsByTouchId.find(touch.id); held != draggingObjectsByTouchId.end()) {
      if (engine::SceneObject* o = held->second.heldObject.get()) {
        const engine::Vec3 offset = held->second.Offset;
        o->SetPosition({touch.position.x + offset.x, touch.position.y + offset.y, offset.z});
      }
    } else if (!allTouchIds.count(touch.id)) {
      // Recorded even if nothing is grabbed, so a finger that came down on empty space does not
      // pick up an object it slides over later.
      allTouchIds.insert(touch.id);
      StartDrag(touch);
    }
    if (!ended) std::erase(currentTouchIds, touch.id);
  }
  // What is left belongs to touches that are gone (or, once the pan has ended, to every touch).
  for (int id : currentTouchIds) {
    allTouchIds.erase(id);
    draggingObjectsByTouchId.erase(id);
  }
  currentTouchIds.clear();
}

void DragUIComponentCtrl::StartDrag(const engine::GestureTouch& touch) {
  runtime().System<engine::PhysicsWorld>().OverlapCircle2D(overlap_, touch.position, GRAB_RADIUS,
                                                           engine::kAllLayers);
  for (engine::BoxCollider* collider : overlap_) {
    engine::SceneObject& candidate = collider->object();
    if (!CanDrag(candidate)) continue;
    // An object at x 110 grabbed by a touch at x 100 stores offset 10; when the touch reaches 150,
    // the object goes to 160.
    const engine::Vec3 p = candidate.position();
    draggingObjectsByTouchId[touch.id] =
        DragState{engine::Ref<engine::SceneObject>(candidate), {p.x - touch.position.x, p.y - touch.position.y, p.z}};
    break;
  }
  overlap_.clear();
}

bool DragUIComponentCtrl::CanDrag(const engine::SceneObject& candidate) const {
  // With neither filter set, everything qualifies; with both set, a match on either one is enough.
  if (NameToDrag.empty() && TagToDrag.empty()) return true;
  if (!NameToDrag.empty() && candidate.name.find(NameToDrag) != std::string::npos) return true;
  if (TagToDrag.empty()) return false;
  return candidate.tag.find(TagToDrag) != std::string::npos;
}

}  // namespace game
