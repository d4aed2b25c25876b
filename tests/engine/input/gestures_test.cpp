#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/long_press_gesture.h"
#include "engine/input/pan_gesture.h"
#include "engine/input/rotate_gesture.h"
#include "engine/input/scale_gesture.h"
#include "engine/input/tap_gesture.h"
#include "engine/ui/button.h"
#include "engine/ui/cutout_mask.h"
#include "engine/ui/hole_touch_filter.h"
#include "engine/ui/mask.h"
#include "input_fixture.h"

using engine::GestureState;
using engine::Vec2;

namespace {

/// A palette of two tile-sized objects (100 x 100) with a gap between them.
class Gestures : public test::InputTest {
 protected:
  engine::SceneObject& panel = Box(*canvas, "panel", {100, 100}, {400, 200});
  engine::SceneObject& tileA = Box(panel, "A", {20, 50}, {100, 100});   // screen 120..220
  engine::SceneObject& tileB = Box(panel, "B", {160, 50}, {100, 100});  // screen 260..360
  engine::SceneObject& icon = Box(tileA, "icon", {25, 25}, {50, 50});
  engine::TapGesture tapA, tapB;

  Gestures() {
    tapA.LimitTo(tileA);
    tapB.LimitTo(tileB);
    Track(tapA, "A");
    Track(tapB, "B");
  }
};

TEST_F(Gestures, ATapReachesOnlyTheTileItLandsOn) {
  Tap({170, 200});
  EXPECT_EQ(journal, (Journal{"A:Ended"}));
  EXPECT_EQ(tapA.focus(), (Vec2{170, 200}));
  journal.clear();
  Tap({175, 175});  // on the tile's own icon: inside the tile
  Tap({240, 200});  // the gap between the tiles
  Tap({300, 200});
  EXPECT_EQ(journal, (Journal{"A:Ended", "B:Ended"}));
}

TEST_F(Gestures, ATapFailsWhenTheFingerSlidesOrStaysTooLong) {
  Down(0, {170, 200});
  Move(0, {170 + 0.4f * 160, 200});  // 0.4 inch
  Up(0, {170 + 0.4f * 160, 200});
  Down(0, {170, 200});
  run.RunSeconds(0.7f);
  Up(0, {170, 200});
  EXPECT_EQ(journal, (Journal{"A:Failed", "A:Failed"}));
  // Where a touch began decides: one that began in the gap and is lifted on A taps nothing.
  journal.clear();
  Down(0, {240, 200});
  Move(0, {215, 200});
  Up(0, {215, 200});
  EXPECT_TRUE(journal.empty());
}

TEST_F(Gestures, AnOverlayThatTakesTouchesBlocksTheTilesAndAHoleLetsThemThrough) {
  auto& mask = Box(*canvas, "mask", {0, 0}, {1920, 1080}, false);
  mask.AddComponent<engine::Mask>().showMaskGraphic = false;
  auto& hole = Box(mask, "hole", {0, 0}, {1, 1}, false);
  auto& cutout = hole.AddComponent<engine::CutoutMask>();
  cutout.SetTarget(RT(tileA));
  auto& overlay = Box(mask, "overlay", {0, 0}, {1920, 1080});

  Tap({170, 200});
  Tap({300, 200});
  EXPECT_TRUE(journal.empty());

  overlay.AddComponent<engine::HoleTouchFilter>().hole = cutout;
  Tap({170, 200});
  Tap({300, 200});  // outside the hole: still blocked
  EXPECT_EQ(journal, (Journal{"A:Ended"}));
}

TEST_F(Gestures, ALongPressBeginsAfterItsTimeReportsMovesAndEndsOnLift) {
  engine::LongPressGesture press;
  press.minimumDurationSeconds = 0.2f;
  press.LimitTo(tileA);
  std::vector<Vec2> focusAtReport;
  press.stateUpdated = [&](engine::GestureRecognizer& g) {
    journal.push_back(std::string("press:") + engine::ToString(g.state()));
    focusAtReport.push_back(g.focus());
  };
  input.AddGesture(press);
  rt.SetTimeScale(3);  // the game tempo does not change how long a child must press

  Down(0, {170, 200});  // the press starts in this frame
  run.Step(11);         // 11 frames later: 0.183 s
  EXPECT_EQ(journal, Journal{});
  run.Step();  // 0.2 s
  EXPECT_EQ(journal, (Journal{"A:Failed", "press:Began"}));  // the tap under it gives way

  journal.clear();
  Move(0, {400, 500});
  Move(0, {420, 510});
  Up(0, {420, 510});
  EXPECT_EQ(journal, (Journal{"press:Executing", "press:Executing", "press:Ended"}));
  EXPECT_EQ(focusAtReport.back(), (Vec2{420, 510}));
  EXPECT_NEAR(press.deltaX(), 0, 1e-4f);
}

TEST_F(Gestures, ResetAbandonsAPressUntilTheFingerIsLifted) {
  engine::LongPressGesture press;
  press.minimumDurationSeconds = 0.2f;
  press.LimitTo(tileA);
  press.stateUpdated = [&](engine::GestureRecognizer& g) {
    journal.push_back(std::string("press:") + engine::ToString(g.state()));
    if (g.state() == GestureState::Executing) g.Reset();  // a placed tile may not be dragged
  };
  input.AddGesture(press);
  Down(0, {170, 200});
  run.RunSeconds(0.3f);
  Move(0, {300, 300});
  Move(0, {320, 300});
  Up(0, {320, 300});
  EXPECT_EQ(journal, (Journal{"A:Failed", "press:Began", "press:Executing"}));
  EXPECT_EQ(press.state(), GestureState::Possible);
  // The next press works again.
  journal.clear();
  Down(0, {170, 200});
  run.RunSeconds(0.3f);
  EXPECT_EQ(journal, (Journal{"A:Failed", "press:Began"}));
}

TEST_F(Gestures, APanBeginsOnlyPastItsThreshold) {
  engine::PanGesture pan;
  pan.thresholdUnits = 0.3f;  // 48 px at 160 dpi
  pan.LimitTo(panel);
  std::vector<Vec2> deltas;
  pan.stateUpdated = [&](engine::GestureRecognizer& g) {
    journal.push_back(std::string("pan:") + engine::ToString(g.state()));
    deltas.push_back({g.deltaX(), g.deltaY()});
  };
  input.AddGesture(pan);
  Down(0, {150, 150});
  Move(0, {180, 170});  // 36 px
  EXPECT_TRUE(std::find(journal.begin(), journal.end(), "pan:Began") == journal.end());
  Move(0, {190, 180});  // 50 px
  Move(0, {200, 170});
  Up(0, {200, 170});
  EXPECT_EQ(journal, (Journal{"A:Failed", "pan:Began", "pan:Executing", "pan:Ended"}));
  EXPECT_EQ(deltas[0], (Vec2{40, 30}));  // the movement that passed the threshold
  EXPECT_EQ(deltas[1], (Vec2{10, -10}));
  EXPECT_EQ(pan.focus(), (Vec2{200, 170}));
}

TEST_F(Gestures, ExecutingRecognizersExcludeOthersUnlessThePairIsAllowed) {
  // The level camera's set: a one-finger pan, a two-finger pan (tilt), a pinch and a twist.
  engine::PanGesture pan, tilt;
  engine::ScaleGesture scale;
  engine::RotateGesture rotate;
  tilt.minimumNumberOfTouches = tilt.maximumNumberOfTouches = 2;
  tilt.thresholdUnits = 0.5f;
  for (engine::GestureRecognizer* g : std::initializer_list<engine::GestureRecognizer*>{&pan, &tilt, &scale, &rotate})
    g->LimitTo(panel);
  Track(pan, "pan");
  Track(tilt, "tilt");
  Track(scale, "scale");
  Track(rotate, "rotate");
  scale.AllowSimultaneousExecution(rotate);
  pan.AllowSimultaneousExecution(scale);
  pan.AllowSimultaneousExecution(rotate);
  auto reported = [&](const std::string& entry) {
    return std::count(journal.begin(), journal.end(), entry);
  };

  // A pinch with a twist: both execute together; the tilt gives way.
  Down(1, {200, 200});
  Down(2, {300, 200});  // the one-finger pan fails on the second finger
  input.FeedTouch(1, engine::TouchPhase::Moved, {170, 190});
  input.FeedTouch(2, engine::TouchPhase::Moved, {330, 230});
  run.Step();
  input.FeedTouch(1, engine::TouchPhase::Moved, {160, 200});
  input.FeedTouch(2, engine::TouchPhase::Moved, {340, 260});
  run.Step();
  EXPECT_EQ(scale.state(), GestureState::Executing);
  EXPECT_EQ(rotate.state(), GestureState::Executing);
  EXPECT_EQ(reported("tilt:Failed"), 1);
  EXPECT_EQ(reported("tilt:Began"), 0);
  EXPECT_EQ(reported("pan:Failed"), 1);
  Up(1, {160, 200});
  Up(2, {340, 260});
  EXPECT_EQ(reported("scale:Ended"), 1);
  EXPECT_EQ(reported("rotate:Ended"), 1);

  // Two fingers moved up together: the tilt executes; the pinch cannot begin while it does.
  journal.clear();
  Down(1, {200, 150});
  Down(2, {300, 150});
  for (float y = 170; y <= 290; y += 20) {
    input.FeedTouch(1, engine::TouchPhase::Moved, {200, y});
    input.FeedTouch(2, engine::TouchPhase::Moved, {300, y});
    run.Step();
  }
  EXPECT_EQ(tilt.state(), GestureState::Executing);
  EXPECT_FLOAT_EQ(tilt.deltaY(), 20);
  input.FeedTouch(2, engine::TouchPhase::Moved, {400, 290});  // now spread them
  run.Step();
  EXPECT_EQ(reported("scale:Began"), 0);
  EXPECT_EQ(tilt.state(), GestureState::Executing);
}

TEST_F(Gestures, PinchReportsTheSignedScaleAmountAndTwistTheDegrees) {
  engine::ScaleGesture scale;
  engine::RotateGesture rotate;
  scale.LimitTo(panel);
  rotate.LimitTo(panel);
  scale.zoomSpeed = 3;
  scale.AllowSimultaneousExecution(rotate);
  std::vector<float> amounts, turns;
  scale.stateUpdated = [&](engine::GestureRecognizer&) {
    if (scale.state() == GestureState::Executing) amounts.push_back(scale.scaleAmount());
  };
  rotate.stateUpdated = [&](engine::GestureRecognizer&) {
    if (rotate.state() == GestureState::Executing) turns.push_back(rotate.rotationDegrees());
  };
  input.AddGesture(scale);
  input.AddGesture(rotate);

  Down(1, {200, 200});
  Down(2, {300, 200});
  Move(2, {350, 200});  // begins: 100 -> 150 px
  Move(2, {500, 200});  // 150 -> 300: m = 2
  Move(2, {350, 200});  // 300 -> 150: m = 0.5
  ASSERT_EQ(amounts.size(), 2u);
  EXPECT_FLOAT_EQ(amounts[0], 2 * 3.0f);
  EXPECT_FLOAT_EQ(amounts[1], -3.0f / 0.5f);

  // Turning the second finger about the first: 30 degrees (begins), then 30 more counter-clockwise
  // and 45 back.
  auto at = [](float degrees) {
    const float r = degrees * engine::kDegToRad;
    return Vec2{200 + 150 * std::cos(r), 200 + 150 * std::sin(r)};
  };
  Move(2, at(30));
  Move(2, at(60));
  Move(2, at(15));
  ASSERT_EQ(turns.size(), 2u);
  EXPECT_NEAR(turns[0], 30, 1e-3f);
  EXPECT_NEAR(turns[1], -45, 1e-3f);
}

TEST_F(Gestures, AnUnlimitedRecognizerGetsOnlyWhatTheUiDoesNotTake) {
  auto& button = tileB.AddComponent<engine::Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  engine::PanGesture board;
  board.minimumNumberOfTouches = 1;
  board.maximumNumberOfTouches = 32;
  Track(board, "board");
  Tap({300, 200});  // the button takes it
  Down(0, {1000, 800});  // the board
  Move(0, {1100, 800});
  Move(0, {1150, 800});
  Down(1, {310, 200});  // over the button: not tracked by the board pan
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(board.state(), GestureState::Executing);
  ASSERT_EQ(board.currentTrackedTouches().size(), 1u);
  EXPECT_EQ(board.currentTrackedTouches()[0].id, 0);

  board.acceptTouchesOverUi = true;
  Down(2, {170, 200});
  EXPECT_EQ(board.currentTrackedTouches().size(), 2u);
}

TEST_F(Gestures, ARecognizerMayBeRemovedOrDestroyedAtAnyTime) {
  auto extra = std::make_unique<engine::TapGesture>();
  extra->LimitTo(tileA);
  extra->stateUpdated = [&](engine::GestureRecognizer& g) { input.RemoveGesture(g); };
  input.AddGesture(*extra);
  input.AddGesture(*extra);  // added once only
  EXPECT_EQ(input.gestureCount(), 3u);
  Tap({170, 200});  // removes itself from its own callback
  EXPECT_EQ(input.gestureCount(), 2u);
  EXPECT_EQ(extra->system(), nullptr);

  input.AddGesture(*extra);
  Down(0, {170, 200});
  extra.reset();  // destroyed while tracking a touch
  Up(0, {170, 200});
  EXPECT_EQ(input.gestureCount(), 2u);
  EXPECT_EQ(journal, (Journal{"A:Ended", "A:Ended"}));
}

TEST_F(Gestures, ACopyHasTheSettingsButNoCallbackPairsOrSystem) {
  tapA.thresholdUnits = 0.1f;
  tapA.AllowSimultaneousExecution(tapB);
  const engine::TapGesture copy(tapA);
  EXPECT_FLOAT_EQ(copy.thresholdUnits, 0.1f);
  EXPECT_EQ(copy.limitTo, tapA.limitTo);
  EXPECT_FALSE(copy.stateUpdated);
  EXPECT_EQ(copy.system(), nullptr);
  EXPECT_FALSE(copy.AllowsSimultaneousExecutionWith(tapB));
}

}  // namespace
