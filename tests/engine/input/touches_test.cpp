/*
 * Feeds touches, mouse samples and back-key presses into the input system and checks the state it
 * shows frame by frame. Down, Move and Up each feed one event and step one frame, so the state can
 * be read straight after them. Tests that need several events in one frame, or that use the mouse
 * or the back key, call the Feed functions themselves and then step.
 */
#include <gtest/gtest.h>

#include "engine/input/tap_gesture.h"
#include "input_fixture.h"

using engine::TouchPhase;
using engine::Vec2;

namespace {

using Touches = test::InputTest;

TEST_F(Touches, ATouchPassesThroughItsPhasesFrameByFrame) {
  Down(7, {100, 200});
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].id, 7);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);

  run.Step();
  // A frame without an event for a touch that is still down turns Began into Stationary.
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);

  Move(7, {110, 230});
  const engine::Touch& moved = input.touches()[0];
  EXPECT_EQ(moved.phase, TouchPhase::Moved);
  EXPECT_EQ(moved.position, (Vec2{110, 230}));
  EXPECT_EQ(moved.previousPosition, (Vec2{100, 200}));
  EXPECT_EQ(moved.startPosition, (Vec2{100, 200}));

  Up(7, {120, 240});
  // A lifted touch stays listed as Ended for one frame, so that readers can see the lift; the next
  // step drops it.
  ASSERT_NE(input.FindTouch(7), nullptr);
  EXPECT_EQ(input.FindTouch(7)->phase, TouchPhase::Ended);
  run.Step();
  EXPECT_TRUE(input.touches().empty());
  // Moves of a touch that is not down are ignored.
  Move(7, {0, 0});
  EXPECT_TRUE(input.touches().empty());
}

TEST_F(Touches, ATouchThatBeginsAndEndsInOneFrameIsStillATap) {
  auto& tile = Box(*canvas, "tile", {100, 100}, {100, 100});
  engine::TapGesture tap;
  tap.LimitTo(tile);
  Track(tap, "tap");
  input.FeedTouch(1, TouchPhase::Began, {150, 150});
  input.FeedTouch(1, TouchPhase::Moved, {152, 151});
  // All three events reach the recognizer in a single step. The finger slid about 2.2 px, or 0.014
  // units at 160 px per unit, and the tap still counts.
  input.FeedTouch(1, TouchPhase::Ended, {152, 151});
  run.Step();
  EXPECT_EQ(journal, (Journal{"tap:Ended"}));
  EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Ended);
}

TEST_F(Touches, TheMouseActsAsTouchZero) {
  // With the button up the mouse moves the pointer but makes no touch.
  input.FeedMouse({300, 300}, false);
  run.Step();
  EXPECT_TRUE(input.touches().empty());
  EXPECT_EQ(input.pointerPosition(), (Vec2{300, 300}));

  input.FeedMouse({310, 300}, true);
  run.Step();
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].id, 0);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
  input.FeedMouse({400, 320}, true);
  run.Step();
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
  input.FeedMouse({400, 320}, false);
  run.Step();
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(input.pointerPosition(), (Vec2{400, 320}));
}

TEST_F(Touches, ThePointerIsThePrimaryTouchThenWhereItWasLast) {
  Down(1, {10, 10});
  Down(2, {500, 500});
  Move(2, {600, 600});
  EXPECT_EQ(input.pointerPosition(), (Vec2{10, 10}));
  Up(1, {20, 20});
  // An ended touch gives up the pointer in the very frame of its lift: touch 2 at {600, 600}
  // counts, not the lift at {20, 20}.
  EXPECT_EQ(input.pointerPosition(), (Vec2{600, 600}));
  Up(2, {650, 640});
  run.Step();
  EXPECT_EQ(input.pointerPosition(), (Vec2{650, 640}));
}

TEST_F(Touches, TheBackKeyCountsInTheFrameAfterItWasPressedOnly) {
  struct Watcher : engine::Component {
    std::vector<bool> seen;
    void OnFrame() override { seen.push_back(engine::Input::Of(runtime()).backKeyPressed()); }
  };
  auto& w = rt.CreateObject("watcher").AddComponent<Watcher>();
  run.Step();
  input.FeedBackKey();
  run.Step(2);
  input.FeedBackKey();
  input.FeedBackKey();  // twice before one frame: one press
  run.Step(2);
  // One entry per frame: the first step sees nothing, then each pair of steps sees the press in
  // its first frame and no longer in its second.
  EXPECT_EQ(w.seen, (std::vector<bool>{false, true, false, true, false}));
}

TEST_F(Touches, ScreenDensityGivesTheDistanceUnit) {
  EXPECT_FLOAT_EQ(input.unitsPerPixel(), 1.0f / 160);
  // The new size and density hold at once, without a step.
  input.SetScreen(2400, 1080, 400);
  EXPECT_EQ(rt.screen().width, 2400);
  EXPECT_FLOAT_EQ(input.unitsPerPixel(), 1.0f / 400);
}

TEST_F(Touches, TheGestureSystemExistsAsLongAsItsRuntime) {
  EXPECT_TRUE(engine::Input::Exists(rt));
  auto other = std::make_unique<engine::Runtime>();
  // Asking with Exists creates nothing; the first call of Of does.
  EXPECT_FALSE(engine::Input::Exists(*other));
  engine::TapGesture outlives;
  engine::Input::Of(*other).AddGesture(outlives);
  EXPECT_TRUE(engine::Input::Exists(*other));
  other.reset();
  EXPECT_EQ(outlives.system(), nullptr);  // the recognizer knows its system is gone
}

}  // namespace
