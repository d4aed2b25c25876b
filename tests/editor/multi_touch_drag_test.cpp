/*
 * Drags several objects at once with simulated touches and checks where they end up. The tests
 * place box colliders on a pixel grid, put fingers down, start the pan with a separate far touch
 * and only then move the fingers. Results are read from the object positions and from the
 * controller's record of touch ids. The fingers have to be down before StartPan, because the
 * controller tries a touch against the colliders once, when it first sees it.
 */
#include "editor/multi_touch_drag.h"

#include "../engine/input/input_fixture.h"
#include "engine/input/pan_gesture.h"
#include "engine/physics/box_collider.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

class MultiTouchDragTest : public test::InputTest {
 protected:
  DragUIComponentCtrl& ctrl = rt.CreateObject("Drag Controller").AddComponent<DragUIComponentCtrl>();

  /// A 100 x 100 pixel object with a collider, centred at `centre`, at depth `z`.
  engine::SceneObject& Draggable(const std::string& name, Vec2 centre, float z = 3, const std::string& tag = "Untagged") {
    auto& o = rt.CreateObject(name);
    o.tag = tag;
    o.SetPosition({centre.x, centre.y, z});
    o.AddComponent<engine::BoxCollider>().size = {100, 100, 1};
    return o;
  }

  /// Touch 9 far away moves 200 px, so the pan begins while the other touches stand still.
  void StartPan() {
    Down(9, {1800, 100});
    Move(9, {1800, 300});
  }

  static Vec2 XY(const engine::SceneObject& o) { return {o.position().x, o.position().y}; }
};

TEST_F(MultiTouchDragTest, TwoTouchesDragTwoObjectsEachKeepingItsOffsetAndDepth) {
  auto& a = Draggable("Tile A", {300, 300}, 3);
  auto& b = Draggable("Tile B", {1000, 500}, 7);
  // Touch 0 lands (10, -10) from the centre of A and touch 1 (20, -20) from the centre of B. These
  // offsets persist, so a finger at (410, 290) puts A at (400, 300).
  Down(0, {310, 290});
  Down(1, {1020, 480});
  StartPan();
  EXPECT_EQ(ctrl.draggingObjectsByTouchId.size(), 2u);
  EXPECT_EQ(ctrl.allTouchIds.size(), 3u) << "the far touch is seen too, holding nothing";

  // Both moves are fed before a single step, so one update has to serve two touches.
  input.FeedTouch(0, engine::TouchPhase::Moved, {410, 290});
  input.FeedTouch(1, engine::TouchPhase::Moved, {1020, 380});
  run.Step();
  EXPECT_EQ(XY(a), (Vec2{400, 300}));
  EXPECT_EQ(XY(b), (Vec2{1000, 400}));
  EXPECT_EQ(a.position().z, 3);
  EXPECT_EQ(b.position().z, 7);

  Up(0, {410, 290});
  Move(1, {1120, 380});
  EXPECT_EQ(XY(a), (Vec2{400, 300})) << "a lifted touch lets go";
  EXPECT_EQ(XY(b), (Vec2{1100, 400}));
  EXPECT_EQ(ctrl.draggingObjectsByTouchId.count(0), 0u);
  EXPECT_EQ(ctrl.allTouchIds.count(0), 0u);
}

TEST_F(MultiTouchDragTest, ATouchGrabsWithinHalfAUnitOfAColliderAndNeverLater) {
  auto& near = Draggable("Near", {300, 300});
  auto& far = Draggable("Far", {800, 300});
  // The colliders are 100 wide, so the right edges lie at 300 + 50 = 350 and 800 + 50 = 850.
  Down(0, {350.4f, 300});  // 0.4 beyond the right edge
  Down(1, {850.6f, 300});  // 0.6 beyond it
  StartPan();
  ASSERT_EQ(ctrl.draggingObjectsByTouchId.size(), 1u);
  EXPECT_EQ(ctrl.draggingObjectsByTouchId.at(0).heldObject.get(), &near);

  Move(1, {800, 300});  // onto the object: seen already, so not tried again
  // Had touch 1 grabbed the object at 800, this move would carry it away to 700.
  Move(1, {700, 300});
  EXPECT_EQ(XY(far), (Vec2{800, 300}));
}

TEST_F(MultiTouchDragTest, NameOrTagChoosesWhatMayBeDragged) {
  struct Case {
    const char* name;
    const char* tag;
    bool slotMoves, tileMoves;
  };
  // Matching is by substring: "Tile" finds the name "Tile GoUp", and "Slot" finds the tag
  // "PanelSlot".
  const Case cases[] = {
      {"", "", true, true},
      {"Tile", "", false, true},
      {"Tile", "Slot", true, true},  // a name match wins whatever the tag
      {"", "Slot", true, false},
      {"tile", "", false, false},  // case matters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "/" + c.tag);
    ctrl.NameToDrag = c.name;
    ctrl.TagToDrag = c.tag;
    auto& slot = Draggable("Slot 1", {300, 300}, 0, "PanelSlot");
    auto& tile = Draggable("Tile GoUp", {800, 300}, 0, "Untagged");
    Down(0, {300, 300});
    Down(1, {800, 300});
    StartPan();
    Move(0, {300, 400});
    Move(1, {800, 400});
    EXPECT_EQ(slot.position().y == 400, c.slotMoves);
    EXPECT_EQ(tile.position().y == 400, c.tileMoves);
    // The next case reuses these touch ids and places. Lifting the fingers ends this pan, and
    // destroying the objects keeps their colliders from lying under the new ones.
    for (int id : {0, 1, 9}) Up(id, {0, 0});
    rt.DestroyNow(slot);
    rt.DestroyNow(tile);
  }
}

TEST_F(MultiTouchDragTest, TwoTouchesOnOneObjectBothHoldItAndTheLastProcessedWins) {
  auto& a = Draggable("Tile", {300, 300});
  Down(0, {290, 300});
  Down(1, {310, 300});
  StartPan();
  // Alone, touch 0 would put the tile at y 500 and touch 1 at y 700. Both give x 300, since they
  // hold it 10 px left and 10 px right of its centre.
  input.FeedTouch(0, engine::TouchPhase::Moved, {290, 500});
  input.FeedTouch(1, engine::TouchPhase::Moved, {310, 700});
  run.Step();
  EXPECT_EQ(XY(a), (Vec2{300, 700}));
}

TEST_F(MultiTouchDragTest, WhenThePanEndsEveryHoldIsReleasedAndAllIdsForgotten) {
  Draggable("A", {300, 300});
  Draggable("B", {800, 300});
  Down(0, {300, 300});
  Down(1, {800, 300});
  StartPan();
  input.FeedTouch(0, engine::TouchPhase::Ended, {300, 300});
  input.FeedTouch(1, engine::TouchPhase::Ended, {800, 300});
  input.FeedTouch(9, engine::TouchPhase::Ended, {1800, 300});
  run.Step();
  EXPECT_TRUE(ctrl.draggingObjectsByTouchId.empty());
  EXPECT_TRUE(ctrl.allTouchIds.empty());
  EXPECT_TRUE(ctrl.currentTouchIds.empty());
}

TEST_F(MultiTouchDragTest, DeactivationMidDragRemovesTheRecognizersAndLeavesTheObjects) {
  auto& a = Draggable("A", {300, 300});
  Down(0, {300, 300});
  StartPan();
  Move(0, {350, 300});
  ASSERT_EQ(XY(a), (Vec2{350, 300}));
  EXPECT_EQ(input.gestureCount(), 2u);

  ctrl.object().SetActive(false);
  EXPECT_EQ(input.gestureCount(), 0u);
  Move(0, {450, 300});
  EXPECT_EQ(XY(a), (Vec2{350, 300}));
  EXPECT_EQ(ctrl.draggingObjectsByTouchId.size(), 1u) << "kept until an update finds the touch gone";

  // The count comes back to 2 and not more, so reactivation neither loses nor doubles a
  // recognizer.
  ctrl.object().SetActive(true);
  EXPECT_EQ(input.gestureCount(), 2u);
}

}  // namespace
}  // namespace game
