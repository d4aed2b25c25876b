/*
 * Checks tweens by stepping a headless runtime frame by frame and comparing positions, handle
 * states and completion counts with values worked out by hand or taken from the tweeny library. A
 * step is 1/60 s, so a tween of 0.5 s takes 30 steps. The tests cover arrival, time scale,
 * replacement on the same object, the ways to stop early, value setters and bad durations. The
 * last one checks the easing names and curves without a runtime.
 */
#include <gtest/gtest.h>

#include <tweeny/easing.h>

#include <stdexcept>

#include "engine/animation/tween.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "platform/headless/headless_runner.h"

using engine::Ease;
using engine::Tween;
using engine::Vec3;

namespace {

struct Tweens : ::testing::Test {
  engine::Runtime rt;
  platform::HeadlessRunner run{rt};
  engine::SceneObject& robot = rt.CreateObject("Robot");
};

/// Starts a tween from its OnFrame in one given frame, as the game's items do from their hooks.
struct MoveInFrame : engine::Component {
  // The frame in which the tween starts; other frames are ignored, so it starts once.
  std::uint64_t frame = 0;
  Vec3 target;
  std::uint64_t arrivedIn = 0;
  void OnFrame() override {
    if (time().frameCount != frame) return;
    // The callback runs in a later frame, so it holds a Ref and tests the pointer before writing
    // to the component.
    engine::Ref<MoveInFrame> self(this);
    Tween::Move(object(), target, 0.5f, Ease::Linear, [self] {
      if (MoveInFrame* s = self.get()) s->arrivedIn = s->time().frameCount;
    });
  }
};

}  // namespace

TEST_F(Tweens, MoveLandsExactlyOnItsTargetAtItsDurationAndFollowsTheEasing) {
  struct Case {
    Ease ease;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    float (*curve)(float, float, float);
  };
  const Case cases[] = {
      {Ease::Linear, [](float t, float a, float b) { return tweeny::easing::linear.run(t, a, b); }},
      {Ease::InOutQuad,
       [](float t, float a, float b) { return tweeny::easing::quadraticInOut.run(t, a, b); }},
      {Ease::OutBack, [](float t, float a, float b) { return tweeny::easing::backOut.run(t, a, b); }},
      {Ease::OutBounce,
       [](float t, float a, float b) { return tweeny::easing::bounceOut.run(t, a, b); }},
  };
  // x rises, z falls and y is the same at both ends, so y can be compared exactly while the others
  // follow the curve.
  const Vec3 start{1, 0.5f, 2}, target{3, 0.5f, -6};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::EaseName(c.ease)));
    // Each case starts again from the same place, since the one before left the robot on the
    // target.
    robot.SetPosition(start);
    int completions = 0;
    const std::uint64_t begin = rt.time().frameCount;
    Tween tween = Tween::Move(robot, target, 0.5f, c.ease, [&] { ++completions; });
    run.Step(10);  // a third of 0.5 s
    // For the linear case a third of the way gives x = 1 + 2/3, about 1.667, and z = 2 - 8/3,
    // about -0.667.
    EXPECT_NEAR(robot.position().x, c.curve(1 / 3.0f, start.x, target.x), 1e-4f);
    EXPECT_NEAR(robot.position().z, c.curve(1 / 3.0f, start.z, target.z), 1e-4f);
    EXPECT_EQ(robot.position().y, 0.5f);
    // 29 steps in all, one short of the duration, so the tween must still run and must not have
    // reached the target.
    run.Step(19);
    EXPECT_TRUE(tween.isRunning());
    EXPECT_NE(robot.position(), target);
    run.Step();
    EXPECT_EQ(rt.time().frameCount - begin, 30u);
    EXPECT_EQ(robot.position(), target);
    EXPECT_TRUE(tween.done());
    EXPECT_EQ(completions, 1);
    // Further frames must not run the completion callback a second time.
    run.Step(5);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(Tweens, StartedInAFrameItFirstMovesInTheNextAndTimeScaleShortensIt) {
  struct Case {
    float timeScale;
    std::uint64_t arrival;
  };
  // The tween starts in frame 10 and needs 30 frames divided by the time scale: 10 + 30 = 40, 10 +
  // 15 = 25 and 10 + 20 = 30.
  for (const Case c : {Case{1, 40}, Case{2, 25}, Case{1.5f, 30}}) {
    SCOPED_TRACE(c.timeScale);
    // A fresh runtime for each case restarts the frame count, on which both the start frame and
    // the expected arrival depend.
    engine::Runtime runtime;
    platform::HeadlessRunner runner{runtime};
    runtime.SetTimeScale(c.timeScale);
    auto& mover = runtime.CreateObject("Tile").AddComponent<MoveInFrame>();
    mover.frame = 10;
    mover.target = {4, 0, 0};
    runner.Step(10);
    EXPECT_EQ(mover.object().position(), Vec3{});  // not moved in the frame it started
    runner.Step(50);
    EXPECT_EQ(mover.arrivedIn, c.arrival);
    EXPECT_EQ(mover.object().position(), (Vec3{4, 0, 0}));
  }
}

TEST_F(Tweens, NewMoveOnTheSameObjectReplacesTheRunningOne) {
  int firstDone = 0, secondDone = 0;
  Tween first = Tween::Move(robot, {10, 0, 0}, 0.5f, Ease::Linear, [&] { ++firstDone; });
  run.Step(15);
  EXPECT_NEAR(robot.position().x, 5, 1e-4f);
  // A local move takes the place of a world move on the same object, so the first tween ends here
  // at x = 5.
  Tween second = Tween::MoveLocal(robot, {0, 0, 4}, 0.5f, Ease::Linear, [&] { ++secondDone; });
  EXPECT_TRUE(first.done());
  EXPECT_TRUE(second.isRunning());
  run.Step(15);
  // The second tween began at (5, 0, 0), where the first was cut off, so half-way to (0, 0, 4) is
  // (2.5, 0, 2).
  EXPECT_TRUE(engine::ApproxEqual(robot.position(), Vec3{2.5f, 0, 2}));
  run.Step(30);
  EXPECT_EQ(robot.position(), (Vec3{0, 0, 4}));
  // A replaced tween counts as done but never calls its completion callback.
  EXPECT_EQ(firstDone, 0);
  EXPECT_EQ(secondDone, 1);

  // A tween on another object is left alone.
  engine::SceneObject& other = rt.CreateObject("Other");
  Tween mine = Tween::Move(robot, {1, 1, 1}, 0.5f);
  Tween theirs = Tween::Move(other, {1, 1, 1}, 0.5f);
  EXPECT_TRUE(mine.isRunning());
  EXPECT_TRUE(theirs.isRunning());
}

TEST_F(Tweens, CancelKillAndDestroyStopWithoutCompleting) {
  int completions = 0;
  Tween t = Tween::Move(robot, {6, 0, 0}, 1, Ease::Linear, [&] { ++completions; });
  run.Step(30);
  t.Cancel();
  const Vec3 stoppedAt = robot.position();
  run.Step(60);
  EXPECT_EQ(robot.position(), stoppedAt);
  // 30 of 60 steps were taken before the cancel, which is half of the way to 6.
  EXPECT_NEAR(stoppedAt.x, 3, 1e-4f);

  Tween::Move(robot, {0, 0, 0}, 1, Ease::Linear, [&] { ++completions; });
  Tween::Kill(robot);
  // 70 steps outlast the one-second tween, so a move that survived the kill would have changed the
  // position.
  run.Step(70);
  EXPECT_EQ(robot.position(), stoppedAt);

  engine::SceneObject& tile = rt.CreateObject("Tile");
  Tween gone = Tween::Move(tile, {1, 0, 0}, 0.5f, Ease::Linear, [&] { ++completions; });
  rt.Destroy(tile);
  run.Step(40);
  // The handle outlives the destroyed object and can still be asked and cancelled.
  EXPECT_TRUE(gone.done());
  gone.Cancel();  // harmless
  EXPECT_EQ(completions, 0);
}

TEST_F(Tweens, ValueTweenFeedsItsSetterAndReplacesAMoveOnItsChannel) {
  std::vector<Vec3> seen;
  Tween::Move(robot, {5, 5, 5}, 0.5f);
  Tween v = Tween::Value(robot, {0, 0, 0}, {100, 50, 0}, 0.25f, Ease::Linear,
                         [&](Vec3 p) { seen.push_back(p); });
  // 0.25 s are 15 steps, and the setter is called once in each, which gives the 15 values expected
  // below.
  run.Step(15);
  EXPECT_EQ(robot.position(), Vec3{});  // the move was replaced
  ASSERT_EQ(seen.size(), 15u);
  EXPECT_EQ(seen.back(), (Vec3{100, 50, 0}));
  // Index 7 is the eighth call, so the value is 8/15 of the way: about 53.3 and 26.7.
  EXPECT_TRUE(engine::ApproxEqual(seen[7], Vec3{800 / 15.0f, 400 / 15.0f, 0}, 1e-3f));
  EXPECT_TRUE(v.done());
}

TEST_F(Tweens, ZeroSecondsArrivesInTheNextFrameAndNegativeSecondsThrow) {
  bool done = false;
  Tween::Move(robot, {1, 2, 3}, 0, Ease::Linear, [&] { done = true; });
  // Even with no duration the callback does not run inside the call to Move; it waits for the next
  // step.
  EXPECT_FALSE(done);
  run.Step();
  EXPECT_TRUE(done);
  EXPECT_EQ(robot.position(), (Vec3{1, 2, 3}));
  try {
    Tween::Move(robot, {0, 0, 0}, -1);
    ADD_FAILURE() << "negative seconds accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()), "Tween on 'Robot': seconds must be 0 or more, got -1.000000");
  }
}

TEST(Ease, NamesRoundTripAndCurvesAreTweenys) {
  // Walks the numeric values from 0 to InOutBounce, so an easing added after that one would not be
  // covered until this bound is moved.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const auto ease = static_cast<Ease>(i);
    // The lookup returns an optional, and an empty one compares unequal to the easing, so an
    // unknown name fails here too.
    EXPECT_EQ(engine::EaseFromName(engine::EaseName(ease)), ease);
    EXPECT_NEAR(engine::Evaluate(ease, 1), 1, 2e-3f) << engine::EaseName(ease);  // tweeny's Expo stops a hair short
  }
  EXPECT_FALSE(engine::EaseFromName("Wobble").has_value());
  EXPECT_FLOAT_EQ(engine::Evaluate(Ease::InCubic, 0.5f), tweeny::easing::cubicIn.run(0.5f, 0.f, 1.f));
  // Without the clamp the square of 2 would give 4.
  EXPECT_EQ(engine::Evaluate(Ease::InQuad, 2), 1);  // clamped
}
