/*
 * Drives coroutines through a headless runner one frame at a time and checks in which frame each
 * step happens. StartRoutine runs a routine at once up to its first wait; later parts run inside
 * Step, in the frame pass or at the end of the frame. Steps logs what its routines do together
 * with the frame number, and runningCount shows whether stopped, finished or failed routines are
 * really gone.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "platform/headless/headless_runner.h"

using engine::Ref;
using engine::Routine;
using engine::Runtime;

namespace {

struct Steps : engine::Component {
  std::vector<std::string> log;

  // An entry reads "end@60": the note, then the frame in which it was made.
  void Note(const std::string& s) { log.push_back(s + "@" + std::to_string(time().frameCount)); }

  Routine WaitOneSecond() {
    Note("begin");
    co_await engine::WaitSeconds{1.0f};
    Note("end");
  }
  Routine Inner() {
    Note("inner-begin");
    co_await engine::WaitFrame{};
    Note("inner-end");
  }
  Routine Outer() {
    Note("outer-begin");
    // Inner starts at once, in the same frame, and when it finishes Outer goes on without waiting
    // for another frame.
    co_await Inner();
    Note("outer-after");
    co_await engine::WaitFrame{};
    Note("outer-end");
  }
  bool flag = false;
  Routine UntilFlag() {
    co_await engine::WaitUntil{[this] { return flag; }};
    Note("flag");
  }
  Routine EndOfFrame() {
    co_await engine::WaitEndOfFrame{};
    Note("eof1");
    co_await engine::WaitEndOfFrame{};
    Note("eof2");
  }
  // The name is taken by value so that it lives in the coroutine's own frame; a reference to a
  // temporary would dangle after the first wait.
  Routine Sleep(float seconds, std::string name) {
    co_await engine::WaitSeconds{seconds};
    Note(name);
  }
  Routine Forever() {
    for (;;) {
      co_await engine::WaitFrame{};
      Note("tick");
    }
  }
};

// The order of the members matters: the runner, the object and its component are each initialised
// from those declared before them.
struct Fixture : ::testing::Test {
  Runtime rt;
  platform::HeadlessRunner run{rt};
  engine::SceneObject& obj = rt.CreateObject("o");
  Steps& s = obj.AddComponent<Steps>();
};

using Routines = Fixture;

TEST_F(Routines, WaitSecondsCountsGameTime) {
  s.StartRoutine(s.WaitOneSecond());
  // A step is a sixtieth of a second, so after 59 the second is not yet over.
  run.Step(59);
  EXPECT_EQ(s.log, (std::vector<std::string>{"begin@0"}));
  run.Step(1);
  EXPECT_EQ(s.log.back(), "end@60");
}

// The frame pass is skipped while every routine sleeps for game seconds; a sleeper that
// joins later, or one waiting for frames, must still be seen on time.
TEST_F(Routines, SleepersWakeOnTimeWhoeverElseWaits) {
  s.StartRoutine(s.Sleep(1.0f, "long"));
  run.Step(10);
  s.StartRoutine(s.Sleep(0.25f, "short"));
  s.StartRoutine(s.Outer());
  run.Step(20);
  rt.SetTimeScale(0.5f);  // the long one's second of game time now takes longer
  // Thirty frames have used half of the long sleep. The other half second at half speed takes 60
  // frames, hence frame 90. The short sleep started at frame 10 and needs 15 frames, so it ended
  // at 25, before the change.
  run.Step(60);
  EXPECT_EQ(s.log, (std::vector<std::string>{"outer-begin@10", "inner-begin@10", "inner-end@11",
                                             "outer-after@11", "outer-end@12", "short@25",
                                             "long@90"}));
}

TEST_F(Routines, WaitOfOneSecondUnderTimeScaleTwoTakesHalfASecond) {
  rt.SetTimeScale(2);
  s.StartRoutine(s.WaitOneSecond());
  // At scale two a frame counts for a thirtieth of a second, so the wait ends at frame 30.
  run.Step(29);
  EXPECT_EQ(s.log.size(), 1u);
  run.Step(1);
  EXPECT_EQ(s.log.back(), "end@30");
}

TEST_F(Routines, NestedRoutineResumesItsCallerWhenDone) {
  s.StartRoutine(s.Outer());
  EXPECT_EQ(s.log, (std::vector<std::string>{"outer-begin@0", "inner-begin@0"}));
  run.Step(1);
  EXPECT_EQ(s.log, (std::vector<std::string>{"outer-begin@0", "inner-begin@0", "inner-end@1",
                                             "outer-after@1"}));
  run.Step(1);
  EXPECT_EQ(s.log.back(), "outer-end@2");
  EXPECT_EQ(rt.routines().runningCount(), 0u);
}

TEST_F(Routines, WaitUntilConditionAndEndOfFrame) {
  s.StartRoutine(s.UntilFlag());
  run.Step(3);
  EXPECT_TRUE(s.log.empty());
  s.flag = true;
  run.Step(1);
  EXPECT_EQ(s.log, (std::vector<std::string>{"flag@4"}));

  s.log.clear();
  s.StartRoutine(s.EndOfFrame());  // outside a frame: the next end of frame
  run.Step(1);
  EXPECT_EQ(s.log, (std::vector<std::string>{"eof1@5"}));
  run.Step(1);
  EXPECT_EQ(s.log.back(), "eof2@6");
}

TEST_F(Routines, DeactivationAndDestructionStopRoutines) {
  s.StartRoutine(s.Forever());
  run.Step(2);
  EXPECT_EQ(s.log.size(), 2u);
  obj.SetActive(false);
  EXPECT_EQ(rt.routines().runningCount(), 0u);
  obj.SetActive(true);
  run.Step(2);
  EXPECT_EQ(s.log.size(), 2u) << "a stopped routine does not come back on activation";

  s.StartRoutine(s.Outer());  // stopped while the inner routine is suspended
  rt.DestroyNow(obj);
  EXPECT_EQ(rt.routines().runningCount(), 0u);
  // Steps on after the destroy, so that a leftover wait would show by resuming a routine whose
  // component is gone.
  run.Step(2);
}

TEST_F(Routines, RoutineStartedByTheHooksOfARemovedComponentGoesWithIt) {
  // A component removed from a live object: its object stays active, so its last hooks may
  // still start routines (a fade, a sound), which must not outlive it.
  struct Fader : engine::Component {
    // The counter lives in the test, so it can still be read after the component is destroyed.
    int* ticks = nullptr;
    Routine FadeOut() {
      for (;;) {
        co_await engine::WaitFrame{};
        ++*ticks;
      }
    }
    void OnDeactivate() override { StartRoutine(FadeOut()); }
    void OnDestroy() override { StartRoutine(FadeOut()); }
  };
  int ticks = 0;
  auto& now = obj.AddComponent<Fader>();
  auto& later = obj.AddComponent<Fader>();
  now.ticks = later.ticks = &ticks;
  run.Step(1);
  rt.DestroyNow(now);
  ASSERT_EQ(rt.routines().runningCount(), 0u);
  // Unlike DestroyNow above, this waits for the coming step, so the hooks start their routines
  // while a frame is being run.
  rt.Destroy(later);
  run.Step(1);
  ASSERT_EQ(rt.routines().runningCount(), 0u);
  run.Step(2);
  EXPECT_EQ(ticks, 0);
}

TEST_F(Routines, StopRoutineByIdAndRefuseOnInactiveObject) {
  const auto id = s.StartRoutine(s.Forever());
  run.Step(1);
  s.StopRoutine(id);
  run.Step(3);
  EXPECT_EQ(s.log.size(), 1u);

  engine::ScopedLogCapture logs;
  obj.SetActive(false);
  // An id of 0 means that nothing was started, and the refusal is logged as an error.
  EXPECT_EQ(s.StartRoutine(s.Forever()), 0u);
  EXPECT_EQ(logs.Errors().size(), 1u);
}

TEST_F(Routines, RoutineThatStopsItsOwnObjectEndsCleanly) {
  struct SelfStopper : engine::Component {
    int after = 0;
    Routine Run() {
      co_await engine::WaitFrame{};
      // The coroutine is still executing here, so its frame cannot be freed until it suspends
      // again; the second increment is never reached.
      object().SetActive(false);  // stops this very routine
      ++after;
      co_await engine::WaitFrame{};
      ++after;
    }
  };
  auto& c = obj.AddComponent<SelfStopper>();
  c.StartRoutine(c.Run());
  run.Step(3);
  EXPECT_EQ(c.after, 1) << "it runs to its next wait, then it is gone";
  EXPECT_EQ(rt.routines().runningCount(), 0u);
}

TEST_F(Routines, AThrowingRoutineIsLoggedTheFrameFinishesAndTheErrorReachesTheCaller) {
  struct Thrower : engine::Component {
    Routine Run() {
      co_await engine::WaitFrame{};
      throw std::runtime_error("broken level");
    }
    Routine AtEnd() {
      co_await engine::WaitEndOfFrame{};
      ++ends;
    }
    int ends = 0;
  };
  engine::ScopedLogCapture log;
  auto& c = obj.AddComponent<Thrower>();
  c.StartRoutine(c.Run());
  c.StartRoutine(c.AtEnd());
  auto& doomed = rt.CreateObject("doomed");
  // Taken before the destroy, because a Ref can be tested afterwards while the plain reference
  // would dangle.
  Ref<engine::SceneObject> doomedRef(doomed);
  rt.Destroy(doomed);
  // The error leaves Step only after the rest of the frame has run, which the checks below
  // confirm.
  EXPECT_THROW(run.Step(1), std::runtime_error);
  EXPECT_EQ(c.ends, 1) << "the end-of-frame pass still ran";
  EXPECT_FALSE(doomedRef) << "so did the destroys";
  // The phase has to be back to Frame, or a later frame would start from the wrong state.
  EXPECT_EQ(rt.routines().phase(), engine::RoutinePhase::Frame);
  EXPECT_EQ(rt.routines().runningCount(), 0u);
  ASSERT_EQ(log.Errors().size(), 1u);
  const std::string error = log.Errors()[0];
  // The log entry names the error text, the component's type and the object in quotes, enough to
  // find the routine that failed.
  EXPECT_NE(error.find("broken level"), std::string::npos) << error;
  EXPECT_NE(error.find("Thrower"), std::string::npos) << error;
  EXPECT_NE(error.find("'" + obj.name + "'"), std::string::npos) << error;
}

}  // namespace
