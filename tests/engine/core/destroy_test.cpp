/*
 * Checks when objects and components really go away and what still runs before they do. Tests ask
 * for a removal through Destroy or DestroyNow, step the headless runner, then read the outcome
 * from Refs, which turn empty once their target is gone, and from the journal the recorders write
 * their hooks to. Several removals are made from inside hooks, while the runtime is in the middle
 * of a walk.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless/headless_runner.h"
#include "recorder.h"

using engine::Ref;
using engine::Runtime;
using test::AddRecorder;
using test::Journal;

struct Destruction : ::testing::Test {
  // Must stay above rt: members are destroyed in reverse order, and the runtime's teardown still
  // calls hooks that write here.
  Journal j;
  Runtime rt;
  platform::HeadlessRunner run{rt};
};

TEST_F(Destruction, DestroyWaitsForTheEndOfTheFrameDestroyNowDoesNot) {
  auto& a = rt.CreateObject("a");
  auto& b = rt.CreateObject("b");
  auto& ra = AddRecorder(a, j, "a");
  AddRecorder(b, j, "b");
  run.Step(1);
  Ref<engine::SceneObject> refA(a), refB(b);
  Ref<test::Recorder> refRa(ra);

  rt.Destroy(a);
  EXPECT_TRUE(refA) << "still there until the end of the frame";
  // Runs b's deactivate and destroy hooks inside the call, so they come ahead of a's last frame
  // although a was asked to go first.
  rt.DestroyNow(b);
  EXPECT_FALSE(refB);
  run.Step(1);
  EXPECT_FALSE(refA);
  EXPECT_FALSE(refRa) << "a component dies with its object";
  // 'a' still had its frame in the frame it was destroyed in.
  EXPECT_EQ(j, (Journal{"a:create", "a:activate", "b:create", "b:activate", "a:start", "b:start",
                        "a:frame", "b:frame", "b:deactivate", "b:destroy", "a:frame",
                        "a:deactivate", "a:destroy"}));
}

TEST_F(Destruction, DestroyAfterDelayInGameTime) {
  auto& a = rt.CreateObject("a");
  Ref<engine::SceneObject> ref(a);
  rt.SetTimeScale(2);
  engine::Destroy(a, 1.0f);
  // Each frame adds 1/60 s times 2, so the 1 s delay is up at frame 30; after 29 frames about
  // 0.967 s have passed.
  run.Step(29);
  EXPECT_TRUE(ref);
  run.Step(1);
  EXPECT_FALSE(ref);
}

TEST_F(Destruction, ChildrenGoWithTheirParentAndSecondDestroyIsHarmless) {
  auto& parent = rt.CreateObject("p");
  auto& child = rt.CreateObject("c", &parent);
  AddRecorder(child, j, "child");
  Ref<engine::SceneObject> refChild(child);
  // The child is covered by both requests for its parent and by one of its own, yet its destroy
  // hook must run once.
  rt.Destroy(parent);
  rt.Destroy(parent);
  rt.Destroy(child);
  run.Step(1);
  EXPECT_FALSE(refChild);
  EXPECT_EQ(std::count(j.begin(), j.end(), "child:destroy"), 1);
  EXPECT_EQ(rt.activeScene().rootCount(), 0u);
}

TEST_F(Destruction, ComponentDestroyedDuringFrameIsNotCalledLater) {
  struct Killer : engine::Component {
    Ref<engine::Component> victim;
    void OnFrame() override {
      // The killer was added first, so it is called before the victim. Afterwards the Ref is empty
      // and later frames do nothing.
      if (victim) runtime().DestroyNow(*victim);
    }
  };
  auto& o = rt.CreateObject("o");
  auto& killer = o.AddComponent<Killer>();
  auto& victim = AddRecorder(o, j, "v");
  killer.victim = &victim;
  run.Step(3);
  EXPECT_EQ(std::count(j.begin(), j.end(), "v:frame"), 0);
  EXPECT_EQ(o.componentCount(), 1u);
}

TEST(DestructionShuffled, WhatAHookRemovesOrDisablesIsNotCalledLaterInTheSameFrame) {
  // The shuffled walk runs over a copy of the frame list: a component that an earlier hook of
  // the frame destroyed (alone or with its object) or disabled must still be skipped.
  struct Killer : engine::Component {
    Journal* journal = nullptr;
    std::vector<Ref<engine::Object>> victims;
    // A plain pointer is enough here: its target is disabled but not destroyed, so it still exists
    // when the next frame disables it again.
    engine::Component* disable = nullptr;
    void OnFrame() override {
      journal->push_back("killer:frame");
      for (auto& v : victims)
        if (v) runtime().DestroyNow(*v);
      victims.clear();
      if (disable) disable->SetEnabled(false);
    }
  };
  // Counts victims with no entry before the killer's, the ones the walk had to skip. If it stayed
  // 0 for all seeds, the checks would pass without having tested the skipping.
  int victimsOrderedAfterTheKiller = 0;
  for (std::uint32_t seed : {1u, 2u, 3u, 7u, 11u}) {
    Journal j;
    Runtime rt(engine::RuntimeOptions{seed});
    platform::HeadlessRunner run(rt);
    std::vector<engine::SceneObject*> objects;
    std::vector<test::Recorder*> recorders;
    for (int i = 0; i < 12; ++i) {
      objects.push_back(&rt.CreateObject("o" + std::to_string(i)));
      recorders.push_back(&AddRecorder(*objects.back(), j, std::to_string(i)));
    }
    auto& killer = rt.CreateObject("killer").AddComponent<Killer>();
    killer.journal = &j;
    run.Step(1);  // the starts
    // Recorders 0 to 3 lose the component, 4 to 7 the whole object, 8 is disabled, and 9 to 11 are
    // left alone for comparison.
    for (int i = 0; i < 4; ++i) killer.victims.emplace_back(recorders[i]);  // components
    for (int i = 4; i < 8; ++i) killer.victims.emplace_back(objects[i]);    // whole objects
    killer.disable = recorders[8];
    j.clear();
    run.Step(1);
    // Splits the frame at the killer's entry: a victim may have run before it, but not after.
    const auto killed = std::find(j.begin(), j.end(), "killer:frame");
    ASSERT_NE(killed, j.end());
    for (int i = 0; i < 9; ++i) {
      const std::string frame = std::to_string(i) + ":frame";
      EXPECT_EQ(std::count(killed, j.end(), frame), 0) << "seed " << seed << ", victim " << i;
      victimsOrderedAfterTheKiller += std::count(j.begin(), killed, frame) == 0;
    }
    j.clear();
    run.Step(1);
    for (int i = 0; i < 12; ++i)
      EXPECT_EQ(std::count(j.begin(), j.end(), std::to_string(i) + ":frame"), i < 9 ? 0 : 1)
          << "seed " << seed << ", " << i;
  }
  EXPECT_GT(victimsOrderedAfterTheKiller, 0) << "the seeds never put a victim after the killer";
}

TEST_F(Destruction, RefReadsEmptyEvenWhenTheSlotIsReused) {
  Ref<engine::SceneObject> ref;
  {
    auto& a = rt.CreateObject("a");
    ref = &a;
    rt.DestroyNow(a);
  }
  auto& b = rt.CreateObject("b");  // may take the freed slot
  // Even if b sits where a was, the old Ref must not resolve to it, while a new Ref to b does.
  EXPECT_FALSE(ref);
  EXPECT_EQ(Ref<engine::SceneObject>(b).get(), &b);
}

TEST_F(Destruction, ADelayedDestroyIsRequestedAtOnceAndAnEndOfFrameOneStillWins) {
  auto& a = rt.CreateObject("a");
  auto& b = rt.CreateObject("b");
  Ref<engine::SceneObject> refA(a), refB(b);
  rt.Destroy(a, 1.0f);
  EXPECT_TRUE(a.destroyRequested());
  rt.Destroy(b, 5.0f);
  rt.Destroy(b);  // the sooner one holds
  run.Step(1);
  EXPECT_FALSE(refB);
  EXPECT_TRUE(refA);
  run.RunSeconds(1.0f);
  EXPECT_FALSE(refA);
}

TEST_F(Destruction, DestroyNowOfOneselfFromOnesOwnHookIsAllowed) {
  // A tutorial step removes its own object when it is done; every hook may do that.
  enum class When { Create, Activate, Start, Frame, Routine };
  struct SelfRemover : engine::Component {
    When when = When::Frame;
    void Go(When w) {
      if (w == when) runtime().DestroyNow(object());
    }
    void OnCreate() override { Go(When::Create); }
    void OnActivate() override { Go(When::Activate); }
    void OnStart() override {
      Go(When::Start);
      if (when == When::Routine) StartRoutine(Run());
    }
    void OnFrame() override { Go(When::Frame); }
    engine::Routine Run() {
      // The wait moves the removal out of OnStart and into a later resume of the coroutine.
      co_await engine::WaitFrame{};
      Go(When::Routine);
    }
  };
  for (When when : {When::Create, When::Activate, When::Start, When::Frame, When::Routine}) {
    auto& parent = rt.CreateObject("parent");
    auto& o = rt.CreateObject("step", &parent);
    // Inactive while it is put together, so the create and activate hooks hold off until the
    // remover's field is set and a recorder stands on either side of it.
    o.SetActive(false);
    AddRecorder(o, j, "before");
    o.AddComponent<SelfRemover>().when = when;
    AddRecorder(o, j, "after");
    Ref<engine::SceneObject> ref(o);
    o.SetActive(true);
    // For Create and Activate the object is already destroyed here, so from now on only the Ref
    // and the parent are asked, not o.
    run.Step(3);
    EXPECT_FALSE(ref) << static_cast<int>(when);
    EXPECT_EQ(parent.childCount(), 0u) << static_cast<int>(when);
    rt.DestroyNow(parent);
  }
}
