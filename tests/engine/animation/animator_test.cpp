/*
 * Steps animators frame by frame and checks their current state, the frames in which their events
 * arrive and the poses their tracks give to child objects. A typical test builds a controller,
 * attaches it with AddAnimator, sets a trigger and steps, while the EventLog beside the animator
 * notes events with their frame numbers. A state entered by a trigger starts at time 0 in that
 * frame, whereas the default state already advances in frame 1, so expected frames differ by one
 * between the two. The last test needs no runtime and feeds faulty design data to the controller
 * builder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

#include "animation_test_support.h"
#include "engine/animation/animated_color.h"
#include "engine/core/log.h"

using engine::AnimationClip;
using engine::AnimatorController;
using engine::Animator;
using engine::ProceduralTrack;
using engine::Vec3;
using test::AnimationFixture;

namespace {

/// A robot-like controller: looping Idle and Walk, a one-shot Hit, Idle from anywhere.
std::shared_ptr<const AnimatorController> RobotController() {
  // The first state added is the one the animator starts in. Hit has no exit transition, so only
  // the Idle trigger leads out of it. The final false keeps that trigger from restarting Idle
  // while Idle is playing.
  return AnimatorController{}
      .AddState("Idle", AnimationClip::Looping(1))
      .AddState("Walk", AnimationClip::Looping(0.5f))
      .AddState("Hit", AnimationClip(0.5f))
      .AddTransition("Idle", "Walk", "Walk")
      .AddTransition("Walk", "Hit", "Hit")
      .AddAnyStateTransition("Idle", "Idle", false)
      .Share();
}

/// Idle until "Use"; Use plays once, calls SetAnimationFinishedState at its end, then back to Idle.
std::shared_ptr<const AnimatorController> UseController(float duration = 1) {
  // The event lies exactly on the end of the clip, which still counts as inside it. The exit
  // transition needs no trigger and is taken in the frame after the clip has finished.
  return AnimatorController{}
      .AddState("Idle", AnimationClip::Looping(1))
      .AddState("Use", AnimationClip(duration).AddEvent(duration, "SetAnimationFinishedState", 7))
      .AddTransition("Idle", "Use", "Use")
      .AddExitTransition("Use", "Idle")
      .Share();
}

/// Sets a trigger from its OnFrame in one given frame, as the game's states do.
struct TriggerInFrame : engine::Component {
  engine::Ref<Animator> animator;
  std::uint64_t frame = 0;
  std::string trigger;
  void OnFrame() override {
    // OnFrame runs before the animation phase, so the animator takes the trigger in the same
    // frame: set in frame 5, the state is entered in frame 5.
    if (time().frameCount == frame) animator->SetTrigger(trigger);
  }
};

}  // namespace

using AnimatorStates = AnimationFixture;

TEST_F(AnimatorStates, TriggerMovesTheMachineAtTheNextAnimationStepAndIsConsumed) {
  Animator& a = AddAnimator(obj, RobotController());
  EXPECT_EQ(a.currentStateName(), "Idle");

  a.SetTrigger("Walk");
  EXPECT_TRUE(a.IsInState("Idle"));  // taken in the animation phase, not at once
  run.Step();
  EXPECT_EQ(a.currentStateName(), "Walk");
  EXPECT_FALSE(a.IsTriggerSet("Walk"));

  // A trigger without a transition from the current state waits until one exists.
  a.SetTrigger("Walk");
  run.Step(3);
  EXPECT_TRUE(a.IsInState("Walk"));
  EXPECT_TRUE(a.IsTriggerSet("Walk"));
  // Left set, the trigger would go on waiting and still be there when the machine is back in Idle.
  a.ResetTrigger("Walk");
  EXPECT_FALSE(a.IsTriggerSet("Walk"));

  a.SetTrigger("Hit");
  run.Step();
  EXPECT_TRUE(a.IsInState("Hit"));
  a.SetTrigger("Idle");
  run.Step();
  EXPECT_TRUE(a.IsInState("Idle"));
}

TEST_F(AnimatorStates, AnyStateTransitionToItselfOnlyWhenAllowed) {
  Animator& a = AddAnimator(obj, RobotController());
  run.Step(30);
  a.SetTrigger("Idle");  // Idle -> Idle is not allowed here: the trigger stays set
  run.Step();
  EXPECT_TRUE(a.IsInState("Idle"));
  EXPECT_TRUE(a.IsTriggerSet("Idle"));
  // The refused restart does not disturb the clip: 30 + 1 frames of a 1 s loop give 31/60.
  EXPECT_NEAR(a.normalizedTime(), 31 / 60.0f, 1e-4f);

  auto restarting = AnimatorController{}
                        .AddState("Idle", AnimationClip::Looping(1))
                        .AddAnyStateTransition("Idle", "Idle")
                        .Share();
  engine::SceneObject& other = rt.CreateObject("Other");
  Animator& b = AddAnimator(other, restarting);
  run.Step(30);
  b.SetTrigger("Idle");
  run.Step();
  EXPECT_FALSE(b.IsTriggerSet("Idle"));
  EXPECT_EQ(b.normalizedTime(), 0.0f);  // restarted this frame
}

TEST_F(AnimatorStates, UnknownTriggerOrStateIsReportedNotFatal) {
  engine::ScopedLogCapture capture;
  Animator& a = AddAnimator(obj, RobotController());
  a.SetTrigger("Dance");
  a.Play("Sleep");
  run.Step();
  EXPECT_TRUE(a.IsInState("Idle"));
  EXPECT_TRUE(capture.Contains("Animator on 'Item': no trigger 'Dance'"));
  EXPECT_TRUE(capture.Contains("Animator on 'Item': no state 'Sleep'"));

  engine::SceneObject& bare = rt.CreateObject("Bare");
  Animator& none = bare.AddComponent<Animator>();
  none.SetTrigger("Use");
  run.Step();
  EXPECT_EQ(none.currentStateName(), "");
  // One error each for Dance and Sleep, and one from the animator that has no controller.
  EXPECT_EQ(capture.Errors().size(), 3u);
}

TEST_F(AnimatorStates, ExitTransitionReturnsToIdleSoThatTheNextUsePlaysAgain) {
  Animator& a = AddAnimator(obj, UseController(0.5f));
  a.SetTrigger("Use");
  run.Step(31);  // entered in frame 1, ends in frame 31
  EXPECT_TRUE(a.IsInState("Use"));
  EXPECT_TRUE(a.isClipFinished());
  EXPECT_EQ(a.normalizedTime(), 1.0f);
  // In frame 31 the finished state is still current, with its time held at the end; the exit
  // follows in frame 32.
  run.Step();
  EXPECT_TRUE(a.IsInState("Idle"));

  // Set after frame 32, so Use is entered in frame 33 and its 30 frames end in frame 63.
  a.SetTrigger("Use");
  run.Step(31);
  EXPECT_EQ(log(obj).FramesOf("SetAnimationFinishedState"), (std::vector<std::uint64_t>{31, 63}));
}

// ---------------------------------------------------------------- events

struct UseCase {
  float speed;
  float timeScale;
  std::uint64_t triggerFrame;  // 0: set before the first frame
  // The entry frame plus 60 / (speed × timeScale). With speed 2, time scale 2 and the trigger in
  // frame 5, that is 5 + 15 = 20.
  std::uint64_t eventFrame;
};

class UseEventTiming : public AnimationFixture, public ::testing::WithParamInterface<UseCase> {};

TEST_P(UseEventTiming, EndEventFiresOnceWithItsArgumentInTheRightFrame) {
  const UseCase c = GetParam();
  Animator& a = AddAnimator(obj, UseController(1));
  a.speed = c.speed;
  rt.SetTimeScale(c.timeScale);
  if (c.triggerFrame == 0) {
    a.SetTrigger("Use");
  } else {
    auto& setter = rt.CreateObject("State").AddComponent<TriggerInFrame>();
    setter.animator = a;
    setter.frame = c.triggerFrame;
    setter.trigger = "Use";
  }
  // Stops one frame short, so that an event arriving too early is caught as well as one arriving
  // too late.
  run.Step(static_cast<int>(c.eventFrame) - 1);
  EXPECT_TRUE(log(obj).entries.empty());
  run.Step();
  ASSERT_EQ(log(obj).entries.size(), 1u);
  EXPECT_EQ(log(obj).entries[0].name, "SetAnimationFinishedState");
  EXPECT_EQ(log(obj).entries[0].argument, 7);
  EXPECT_EQ(log(obj).entries[0].frame, c.eventFrame);
  // Longer than the 120 frames of the slowest case, so a clip that wrongly played again would be
  // noticed.
  run.Step(200);
  EXPECT_EQ(log(obj).entries.size(), 1u);
}

// The state is entered in the trigger's frame (frame 1 for a trigger set before the frames) and
// its clip advances from the next frame on: 1 s of clip is 60 frames at speed 1.
INSTANTIATE_TEST_SUITE_P(SpeedAndTimeScale, UseEventTiming,
                         ::testing::Values(UseCase{1, 1, 0, 61}, UseCase{1, 1, 5, 65},
                                           UseCase{2, 1, 0, 31}, UseCase{1, 2, 0, 31},
                                           UseCase{0.5f, 1, 0, 121}, UseCase{2, 2, 5, 20},
                                           UseCase{1, 1.5f, 0, 41}));

using AnimatorEvents = AnimationFixture;

TEST_F(AnimatorEvents, LoopingClipFiresEachEventOncePerLoop) {
  auto c = AnimatorController{}
               .AddState("Swing", AnimationClip::Looping(1)
                                      .AddEvent(0.5f, "FinishAnimation", 1)
                                      .AddEvent(1.0f, "FinishAnimation", 0))
               .Share();
  // Swing is the default state and advances from the first frame, so 0.5 s is reached in frame 30,
  // not 31. The event at 1.0 belongs to the end of a loop and arrives as the clip wraps, in frames
  // 60, 120 and 180.
  AddAnimator(obj, c);
  run.Step(180);
  EXPECT_EQ(log(obj).FramesOf("FinishAnimation"),
            (std::vector<std::uint64_t>{30, 60, 90, 120, 150, 180}));
  std::vector<int> ways;
  for (const auto& e : log(obj).entries) ways.push_back(e.argument);
  EXPECT_EQ(ways, (std::vector<int>{1, 0, 1, 0, 1, 0}));

  // One long frame passes several loops: every event once per loop passed, in order.
  log(obj).entries.clear();
  // The clip stood at the start of a loop, so 2.25 s pass 0.5 and 1.0 twice each and stop short of
  // the next 0.5: 4 events.
  rt.Frame(2.25f);
  EXPECT_EQ(log(obj).entries.size(), 4u);
}

TEST_F(AnimatorEvents, EventsFireByTimeAndThoseAtOneTimeInTheOrderGiven) {
  auto c = AnimatorController{}
               .AddState("Use", AnimationClip(2)
                                    .AddEvent(1.5f, "Late", 0)
                                    .AddEvent(0.5f, "Same", 1)
                                    .AddEvent(0.25f, "Early", 2)
                                    .AddEvent(0.5f, "Same", 3)
                                    .AddEvent(0.5f, "Same", 4))
               .Share();
  AddAnimator(obj, c);
  rt.Frame(0.01f);
  rt.Frame(1.8f);  // one frame passes them all
  // The arguments number the events as they were added, so the expected order shows a sort by time
  // in which the three at 0.5 s keep their sequence 1, 3, 4.
  std::vector<int> order;
  for (const auto& e : log(obj).entries) order.push_back(e.argument);
  EXPECT_EQ(order, (std::vector<int>{2, 1, 3, 4, 0}));
}

TEST_F(AnimatorEvents, EventReachedExactlyFiresOnceNotAgainInTheNextFrame) {
  auto c = AnimatorController{}.AddState("Use", AnimationClip(2).AddEvent(0.7f, "Hit")).Share();
  AddAnimator(obj, c);
  rt.Frame(0.7f);  // the clip's time lands exactly on the event's time
  // A frame covers the times after its start up to and including its end. The first one takes the
  // event at 0.7; this one starts there and leaves it out.
  rt.Frame(0.7f);
  EXPECT_EQ(log(obj).FramesOf("Hit"), (std::vector<std::uint64_t>{1}));
}

TEST_F(AnimatorEvents, EventAtTimeZeroFiresAtTheStartOfEveryLoop) {
  auto c = AnimatorController{}
               .AddState("Pulse", AnimationClip::Looping(0.5f).AddEvent(0, "Begin"))
               .Share();
  AddAnimator(obj, c);
  // Time 0 counts when the state begins, in frame 1, and again at each wrap, every 30 frames. The
  // 61st step would reveal a repeat in the frame after a wrap.
  run.Step(61);
  EXPECT_EQ(log(obj).FramesOf("Begin"), (std::vector<std::uint64_t>{1, 30, 60}));
}

TEST_F(AnimatorEvents, EventsReachEveryReceiverOfTheCopyNotOfTheTemplate) {
  AddAnimator(obj, UseController(0.5f));
  engine::SceneObject& copy = rt.Instantiate(obj);
  // The copy has its own animator and log, so a trigger set on it must leave the template in Idle.
  copy.GetComponent<Animator>()->SetTrigger("Use");
  run.Step(40);
  EXPECT_TRUE(log(obj).entries.empty());
  EXPECT_EQ(log(copy).FramesOf("SetAnimationFinishedState"), (std::vector<std::uint64_t>{31}));
}

TEST_F(AnimatorEvents, DisabledAnimatorHoldsItsStateTimeAndTriggers) {
  Animator& a = AddAnimator(obj, UseController(1));
  a.SetTrigger("Use");
  run.Step(31);
  const float held = a.normalizedTime();
  EXPECT_NEAR(held, 0.5f, 1e-4f);

  a.SetEnabled(false);
  run.Step(120);
  EXPECT_EQ(a.normalizedTime(), held);
  EXPECT_TRUE(log(obj).entries.empty());

  // Inactive in the hierarchy holds it the same way.
  a.SetEnabled(true);
  obj.SetActive(false);
  run.Step(120);
  EXPECT_EQ(a.normalizedTime(), held);
  obj.SetActive(true);
  // 31 + 120 + 120 + 30 = 301: the 240 held frames add nothing to the clip time, and the remaining
  // half second takes 30 frames.
  run.Step(30);
  EXPECT_EQ(log(obj).FramesOf("SetAnimationFinishedState"), (std::vector<std::uint64_t>{301}));
}

/// Disables its animator when it hears the way it waits for, as a condition bridge does.
struct StopOnWay : engine::Component, engine::AnimationEventReceiver {
  int stopAfter = 0;
  int heard = 0;
  void OnAnimationEvent(std::string_view, int) override {
    // The count goes up before the comparison, so a stopAfter of 0 never matches. The animator is
    // looked up when the event arrives, which lets this component be added before it.
    if (++heard == stopAfter) object().GetComponent<Animator>()->SetEnabled(false);
  }
};

TEST_F(AnimatorEvents, ReceiverThatDisablesTheAnimatorStopsItInItsPose) {
  engine::SceneObject& plank = rt.CreateObject("Plank", &obj);
  auto c = AnimatorController{}
               .AddState("Swing", AnimationClip::Looping(1)
                                      .AddEvent(0.25f, "FinishAnimation", 1)
                                      .AddEvent(0.75f, "FinishAnimation", 0)
                                      .AddTrack(ProceduralTrack::Swing("Plank", Vec3::Forward(),
                                                                       40, 1)))
               .Share();
  auto& stopper = obj.AddComponent<StopOnWay>();
  stopper.stopAfter = 3;
  // A long frame: the third way is met in the middle of it, and nothing after it happens.
  Animator& a = AddAnimator(obj, c);
  // The events are met at 0.25, 0.75 and 1.25 s. The third disables the animator, which leaves the
  // clip 0.25 s into its second loop.
  rt.Frame(2.0f);
  EXPECT_EQ(stopper.heard, 3);
  EXPECT_FALSE(a.enabled());
  EXPECT_NEAR(a.stateTime(), 0.25f, 1e-5f);
  // A quarter of the 1 s swing is its full 40 degrees. The pose has to match the moment of
  // stopping; at the end of the 2 s frame the plank would be back at rest.
  const engine::Quat pose = plank.localRotation();
  EXPECT_TRUE(engine::ApproxEqual(pose, engine::Quat::AngleAxis(40, Vec3::Forward())));
  run.Step(100);
  EXPECT_EQ(stopper.heard, 3);
  EXPECT_EQ(plank.localRotation(), pose);
}

// ---------------------------------------------------------------- tracks

using AnimatorTracks = AnimationFixture;

TEST_F(AnimatorTracks, TracksMoveTheirChildrenFromTheClipTimeAndRestoreThemOnExit) {
  engine::SceneObject& swing = rt.CreateObject("Swing", &obj);
  engine::SceneObject& body = rt.CreateObject("Body", &obj);
  engine::SceneObject& bob = rt.CreateObject("Bob", &body);
  engine::SceneObject& grow = rt.CreateObject("Grow", &obj);
  engine::SceneObject& fade = rt.CreateObject("Fade", &obj);
  // Rest poses other than the defaults show that the tracks work on top of them and do not replace
  // them.
  swing.SetLocalEulerAngles({0, 90, 0});
  bob.SetLocalPosition({1, 2, 3});
  grow.SetLocalScale({2, 2, 2});

  const engine::Color red{1, 0, 0, 1}, clear{1, 0, 0, 0};
  AnimationClip play = AnimationClip(2)
                           .AddTrack(ProceduralTrack::Swing("Swing", Vec3::Right(), 30, 2))
                           .AddTrack(ProceduralTrack::Bob("Body/Bob", 0.5f, 2))
                           .AddTrack(ProceduralTrack::Scaling("Grow", Vec3::One(), {3, 3, 3}))
                           .AddTrack(ProceduralTrack::Fade("Fade", red, clear));
  auto c = AnimatorController{}
               .AddState("Rest", AnimationClip::Looping(1))
               .AddState("Play", play)
               .AddTransition("Rest", "Play", "Play")
               .AddTransition("Play", "Stop", "Rest")
               .Share();
  Animator& a = AddAnimator(obj, c);
  const engine::Quat swingRest = swing.localRotation();

  a.SetTrigger("Play");
  run.Step(31);  // entered in frame 1: 0.5 s of a 2 s clip, a quarter of each period
  // A quarter into the 2 s period the sine is 1, which gives the full 30 degrees and lifts the bob
  // from 2 to 2.5. The fade runs linearly over the clip, so its alpha has gone from 1 to 0.75.
  EXPECT_TRUE(engine::ApproxEqual(swing.localRotation(),
                                  engine::Quat::AngleAxis(30, Vec3::Right()) * swingRest));
  EXPECT_TRUE(engine::ApproxEqual(bob.localPosition(), Vec3{1, 2.5f, 3}));
  EXPECT_TRUE(engine::ApproxEqual(grow.localScale(), Vec3{3, 3, 3}));  // 2 × lerp(1, 3, 0.25)
  EXPECT_NEAR(engine::AnimatedTint(fade).a, 0.75f, 1e-4f);

  run.Step(60);  // 1.5 s: the other side of the swing
  EXPECT_TRUE(engine::ApproxEqual(swing.localRotation(),
                                  engine::Quat::AngleAxis(-30, Vec3::Right()) * swingRest));
  EXPECT_TRUE(engine::ApproxEqual(bob.localPosition(), Vec3{1, 1.5f, 3}));

  // Play is left in mid-clip, before its 2 s are over, so restoring the rest poses must not depend
  // on the clip reaching its end.
  a.SetTrigger("Stop");
  run.Step();
  EXPECT_TRUE(engine::ApproxEqual(swing.localRotation(), swingRest));
  EXPECT_EQ(bob.localPosition(), (Vec3{1, 2, 3}));
  EXPECT_EQ(grow.localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(engine::AnimatedTint(fade), engine::Color::White());
}

TEST_F(AnimatorTracks, TrackRootAndMissingTargets) {
  engine::SceneObject& model = rt.CreateObject("Model");
  engine::SceneObject& arm = rt.CreateObject("Arm", &model);
  auto c = AnimatorController{}
               .AddState("Wave", AnimationClip::Looping(1)
                                     .AddTrack(ProceduralTrack::Bob("Arm", 1, 1))
                                     .AddTrack(ProceduralTrack::Bob("Leg", 1, 1)))
               .Share();
  engine::ScopedLogCapture capture;
  {
    // The batch holds back activation until the block ends, so trackRoot is set before the
    // animator looks for its targets. Item itself has no child named Arm.
    engine::Runtime::HookBatch batch(rt);
    Animator& a = obj.AddComponent<Animator>(c);
    a.trackRoot = model;
  }
  // 15 frames are 0.25 s, a quarter of the period, so the arm is at its full height of 1. In all
  // these frames the missing Leg is reported once, and it does not stop the track on Arm.
  run.Step(15);
  EXPECT_TRUE(engine::ApproxEqual(arm.localPosition(), Vec3{0, 1, 0}));
  EXPECT_EQ(capture.Errors(),
            (std::vector<std::string>{
                "Animator on 'Item', state 'Wave': no object 'Leg' under 'Model' for its track"}));
}

// ---------------------------------------------------------------- design data

TEST(AnimatorControllerBuild, FaultsOfDesignDataThrowNamingFieldAndValue) {
  using Build = std::function<void()>;
  // The faults surface in the call that hands them to the controller, before Share. A bad clip can
  // be built on its own; AddState rejects it, which is how the message can name the state.
  const std::vector<std::pair<Build, std::string>> cases = {
      {[] { AnimatorController{}.AddState("Use", AnimationClip(0)); },
       "state 'Use': clip duration must be positive, got 0"},
      {[] { AnimatorController{}.AddState("Use", AnimationClip(1).AddEvent(1.5f, "End")); },
       "state 'Use': event 'End' time 1.5 lies outside the clip (0..1)"},
      {[] { AnimatorController{}.AddState("Use", AnimationClip(1).AddEvent(0.5f, "")); },
       "state 'Use': an event at 0.5 s has no name"},
      {[] {
         AnimatorController{}.AddState(
           "Swing", AnimationClip(1).AddTrack(ProceduralTrack::Swing("Plank", Vec3::Up(), 10, 0)));
       },
       "state 'Swing': track on 'Plank': period must be positive, got 0"},
      {[] { AnimatorController{}.AddState("Idle", AnimationClip()).AddState("Idle", AnimationClip()); },
       "state 'Idle' is added twice"},
      {[] { AnimatorController{}.AddState("Idle", AnimationClip()).AddTransition("Idle", "Use", "Use"); },
       "transition to 'Use': no state has that name"},
      {[] { AnimatorController{}.AddState("Idle", AnimationClip()).AddTransition("Idle", "", "Idle"); },
       "a trigger name must not be empty"},
      {[] { AnimatorController{}.AddState("Idle", AnimationClip()).SetDefaultState("Walk"); },
       "default state 'Walk': no state has that name"},
  };
  for (const auto& [build, message] : cases) {
    try {
      build();
      // Reached only if nothing was thrown. An exception of another type is not caught here: it
      // ends the test as a failure, and the cases after it are not tried.
      ADD_FAILURE() << "no error for: " << message;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), "AnimatorController: " + message);
    }
  }
}
