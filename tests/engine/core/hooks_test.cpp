/*
 * Checks which hooks the runtime calls, in which order and in which step. Components write their
 * hooks to a journal, which is compared with the expected list after the headless runner has
 * stepped. Create and activate hooks run within the call that brings a component to life, unless a
 * HookBatch holds them back; start and frame hooks run from the step, starts first. Later tests
 * shuffle the frame order by seed and let hooks throw, remove, disable or add others during the
 * walk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

#include "engine/core/log.h"
#include "platform/headless/headless_runner.h"
#include "recorder.h"

using engine::Runtime;
using test::AddRecorder;
using test::Journal;

TEST(Hooks, CreationActivationAndFirstFrameInOrder) {
  Journal j;  // outlives the runtime, which records the last hooks
  Runtime rt;
  auto& a = rt.CreateObject("a");
  auto& b = rt.CreateObject("b");
  {
    // Holds the hooks back until the block ends. Without it each AddRecorder would create and
    // activate its own component at once, giving a:create, a:activate, b:create, b:activate.
    Runtime::HookBatch batch(rt);
    AddRecorder(a, j, "a");
    AddRecorder(b, j, "b");
  }
  // Every OnCreate of a batch comes before any OnActivate.
  EXPECT_EQ(j, (Journal{"a:create", "b:create", "a:activate", "b:activate"}));
  j.clear();
  platform::HeadlessRunner(rt).Step(2);
  EXPECT_EQ(j, (Journal{"a:start", "b:start", "a:frame", "b:frame", "a:frame", "b:frame"}));
}

TEST(Hooks, ComponentOnInactiveObjectWaitsForActivation) {
  Journal j;
  Runtime rt;
  platform::HeadlessRunner run(rt);
  auto& parent = rt.CreateObject("parent");
  auto& child = rt.CreateObject("child", &parent);
  parent.SetActive(false);
  // The child is switched on itself but its parent is not, so even the create hook is put off.
  auto& r = AddRecorder(child, j, "c");
  run.Step(3);
  EXPECT_TRUE(j.empty());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_EQ(r.frames, 0);

  parent.SetActive(true);
  EXPECT_EQ(j, (Journal{"c:create", "c:activate"}));
  run.Step(1);
  EXPECT_EQ(j.back(), "c:frame");
  EXPECT_EQ(j[2], "c:start");

  // Deactivating and activating again repeats only the activation hooks.
  j.clear();
  parent.SetActive(false);
  parent.SetActive(true);
  run.Step(1);
  EXPECT_EQ(j, (Journal{"c:deactivate", "c:activate", "c:frame"}));
}

TEST(Hooks, DisabledComponentIsCreatedButNotActivatedOrStarted) {
  Journal j;
  Runtime rt;
  platform::HeadlessRunner run(rt);
  auto& o = rt.CreateObject("o");
  test::Recorder* r;
  {
    // Lets SetEnabled(false) come before the hooks; without the batch the recorder would already
    // be activated when AddRecorder returns.
    Runtime::HookBatch batch(rt);
    r = &AddRecorder(o, j, "r");
    r->SetEnabled(false);
  }
  run.Step(2);
  EXPECT_EQ(j, (Journal{"r:create"}));
  r->SetEnabled(true);
  run.Step(1);
  EXPECT_EQ(j, (Journal{"r:create", "r:activate", "r:start", "r:frame"}));
}

TEST(Hooks, ComponentAddedDuringFrameStartsNextFrame) {
  struct Spawner : engine::Component {
    Journal* j = nullptr;
    bool spawned = false;
    void OnFrame() override {
      if (spawned) return;
      spawned = true;
      // Create and activate run inside this call, in the middle of the walk; only start and frame
      // are left for the next step.
      AddRecorder(object(), *j, "late");
    }
  };
  Journal j;
  Runtime rt;
  platform::HeadlessRunner run(rt);
  auto& o = rt.CreateObject("o");
  o.AddComponent<Spawner>().j = &j;
  run.Step(1);
  EXPECT_EQ(j, (Journal{"late:create", "late:activate"}));
  run.Step(1);
  EXPECT_EQ(j, (Journal{"late:create", "late:activate", "late:start", "late:frame"}));
}

TEST(Hooks, ShuffledFrameOrderIsCompleteAndDiffersFromCreationOrder) {
  // Builds a fresh runtime for the seed and returns the order of its second step, since the first
  // one has the starts mixed in. An empty seed leaves the list order.
  auto orderOfFirstFrame = [](std::optional<std::uint32_t> seed) {
    Journal j;
    Runtime rt(engine::RuntimeOptions{seed});
    for (int i = 0; i < 12; ++i) AddRecorder(rt.CreateObject("o"), j, std::to_string(i));
    platform::HeadlessRunner run(rt);
    run.Step(1);  // the starts
    j.clear();
    run.Step(1);
    Journal firstFrame = j;  // the runtime's teardown still writes into j
    return firstFrame;
  };
  const Journal plain = orderOfFirstFrame(std::nullopt);
  const Journal shuffled = orderOfFirstFrame(7);
  ASSERT_EQ(plain.size(), 12u);
  EXPECT_NE(plain, shuffled);
  // Multisets ignore the order but keep the counts, so a hook missed or called twice would show.
  EXPECT_EQ(std::multiset<std::string>(plain.begin(), plain.end()),
            std::multiset<std::string>(shuffled.begin(), shuffled.end()));
  EXPECT_EQ(shuffled, orderOfFirstFrame(7)) << "the same seed repeats the order";
  EXPECT_NE(shuffled, orderOfFirstFrame(8));
}

TEST(Hooks, ShuffledFrameOrderChangesFromFrameToFrameAndCoversEveryHook) {
  // Frames in a row over the same hooks each call every hook once, and not in one order that
  // stays: each hook comes first now and then. A hook added later, and one removed, change the
  // list: the next frames call the new set, each hook once.
  Journal j;
  Runtime rt(engine::RuntimeOptions{3u});
  platform::HeadlessRunner run(rt);
  std::vector<engine::SceneObject*> objects;
  for (int i = 0; i < 12; ++i) {
    objects.push_back(&rt.CreateObject("o"));
    AddRecorder(*objects.back(), j, std::to_string(i));
  }
  run.Step(1);  // the starts
  const auto frameOrder = [&] {
    j.clear();
    run.Step(1);
    return j;
  };
  // Both sides of a comparison need this, because text order is not number order: "10:frame" sorts
  // before "1:frame", as '0' comes before ':'.
  const auto sorted = [](Journal order) {
    std::sort(order.begin(), order.end());
    return order;
  };
  Journal all;
  for (int i = 0; i < 12; ++i) all.push_back(std::to_string(i) + ":frame");
  std::set<std::string> firsts;
  std::set<Journal> orders;
  // In an even shuffle each of the 12 hooks comes first about 33 times in 400 frames, and with 12!
  // possible orders repeats are rare, so both limits below leave wide room.
  for (int frame = 0; frame < 400; ++frame) {
    const Journal order = frameOrder();
    ASSERT_EQ(sorted(order), sorted(all)) << "frame " << frame;
    firsts.insert(order.front());
    orders.insert(order);
  }
  EXPECT_EQ(firsts.size(), 12u);
  EXPECT_GT(orders.size(), 300u);

  AddRecorder(rt.CreateObject("late"), j, "late");
  // One hook goes as another comes, so the list is again 12 long; a walk that judged by length
  // alone could miss the change.
  rt.DestroyNow(*objects[4]);
  run.Step(1);  // the late one's start
  all.erase(std::find(all.begin(), all.end(), "4:frame"));
  all.push_back("late:frame");
  for (int frame = 0; frame < 20; ++frame) {
    const Journal order = frameOrder();
    ASSERT_EQ(sorted(order), sorted(all)) << "frame " << frame << " after the list changed";
  }
}

TEST(Hooks, ActivationHookSeesTheWholeTreeActive) {
  struct CountsActiveChildren : engine::Component {
    // Stays -1 until the hook has run, which tells a hook that never ran from one that found no
    // active child.
    int seen = -1;
    void OnActivate() override {
      seen = 0;
      for (std::size_t i = 0; i < object().childCount(); ++i) seen += object().GetChild(i)->activeInHierarchy();
    }
  };
  Runtime rt;
  auto& parent = rt.CreateObject("panel");
  rt.CreateObject("slot", &parent);
  rt.CreateObject("slot", &parent);
  auto& counter = parent.AddComponent<CountsActiveChildren>();
  // The hook already ran on AddComponent; this pair runs it again, counting from 0. If it were
  // called before the children were marked active, it would end at 0.
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(counter.seen, 2);
}

TEST(Hooks, AThrowingHookIsLoggedTheFrameFinishesAndTheFirstErrorReachesTheCaller) {
  struct Faulty : engine::Component {
    bool inStart = false;
    void OnStart() override {
      if (inStart) throw std::runtime_error("bad start");
    }
    void OnFrame() override {
      if (!inStart) throw std::runtime_error("bad frame");
    }
  };
  engine::ScopedLogCapture log;
  Journal j;
  Runtime rt;
  rt.RegisterScene("Next", [&j](engine::Scene& s) { AddRecorder(s.CreateObject("next"), j, "next"); });
  auto& a = rt.CreateObject("robot");
  a.AddComponent<Faulty>().inStart = true;
  auto& b = rt.CreateObject("board");
  b.AddComponent<Faulty>();
  auto& doomed = rt.CreateObject("doomed");
  engine::Ref<engine::SceneObject> doomedRef(doomed);
  rt.Destroy(doomed);
  // Like the destroy above, the load is only queued: the old scene's hooks still run in the coming
  // step, and both requests are carried out at its end.
  rt.LoadScene("Next");
  platform::HeadlessRunner run(rt);
  // The robot's start fails before the board's frame does, so "bad start" is the error that comes
  // out of Step; the board's goes to the log only.
  try {
    run.Step(1);
    ADD_FAILURE() << "no error reached the caller";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "bad start");
  }
  EXPECT_FALSE(doomedRef) << "the frame's destroys ran";
  EXPECT_EQ(rt.activeSceneName(), "Next") << "and its scene load";
  const auto errors = log.Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("OnStart"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("'robot'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("Faulty"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("bad start"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("OnFrame"), std::string::npos) << errors[1];
  EXPECT_NE(errors[1].find("'board'"), std::string::npos) << errors[1];
  // Does not throw, as the board went with the old scene. The create and activate of "next" date
  // from the load in the step before, its start and frame from this one.
  run.Step(1);
  EXPECT_EQ(j, (Journal{"next:create", "next:activate", "next:start", "next:frame"}));
}

// Hooks of one class one after another in the walk: what one of them does to the others (removes
// one or its object, disables one, adds one so that the frame list moves, throws) takes effect at
// once, in list order and shuffled, and an error names the object whose hook threw.
TEST(Hooks, HooksOfOneClassInARowSeeWhatTheOthersDidAndAnErrorNamesItsOwnObject) {
  struct Member : engine::Component {
    Journal* journal = nullptr;
    std::vector<engine::Ref<engine::Object>> victims;
    engine::Component* disable = nullptr;
    bool spawn = false;
    bool fail = false;
    void OnFrame() override {
      // Written before anything can throw, so m6 is counted although its hook fails.
      journal->push_back(object().name);
      for (auto& v : victims)
        if (v) runtime().DestroyNow(*v);
      victims.clear();
      // The exchange clears the field before acting on it, so the order is obeyed once and the
      // next frame runs undisturbed.
      if (disable) std::exchange(disable, nullptr)->SetEnabled(false);
      if (std::exchange(spawn, false)) {  // the ninth entry: the frame list grows and moves
        auto& late = object().AddComponent<Member>();
        late.journal = journal;
      }
      if (std::exchange(fail, false)) throw std::runtime_error("bad member");
    }
  };
  for (const std::optional<std::uint32_t> seed : {std::optional<std::uint32_t>{}, {1u}, {7u}}) {
    const std::string order = seed ? "order seed " + std::to_string(*seed) : "list order";
    Journal j;
    Runtime rt(engine::RuntimeOptions{seed});
    platform::HeadlessRunner run(rt);
    std::vector<Member*> m;
    for (int i = 0; i < 8; ++i) {
      m.push_back(&rt.CreateObject("m" + std::to_string(i)).AddComponent<Member>());
      m.back()->journal = &j;
    }
    run.Step(1);  // the starts
    // In list order m0 runs first, so m1 and m2 are not called at all; shuffled, they may come
    // before it. The pointers m[1] and m[2] must not be used after the step, as both components
    // are gone.
    m[0]->victims = {engine::Ref<engine::Object>(*m[1]), engine::Ref<engine::Object>(m[2]->object())};
    m[3]->disable = m[4];
    m[5]->spawn = true;
    m[6]->fail = true;
    j.clear();
    engine::ScopedLogCapture log;
    // The error leaves Step only after the walk is done: m7, which follows m6 in list order, is
    // still counted below.
    EXPECT_THROW(run.Step(1), std::runtime_error) << order;
    const auto at = [&](const char* name) { return std::find(j.begin(), j.end(), name); };
    // Once each; "m5" once also says that the one added to m5 waits for the next frame.
    for (const char* name : {"m0", "m3", "m5", "m6", "m7"})
      EXPECT_EQ(std::count(j.begin(), j.end(), name), 1) << order << ", " << name;
    EXPECT_TRUE(at("m1") == j.end() || at("m1") < at("m0")) << order << ": removed, then called";
    EXPECT_TRUE(at("m2") == j.end() || at("m2") < at("m0")) << order << ": its object removed, then called";
    EXPECT_TRUE(at("m4") == j.end() || at("m4") < at("m3")) << order << ": disabled, then called";
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u) << order;
    EXPECT_NE(errors[0].find("'m6'"), std::string::npos) << order << ": " << errors[0];
    j.clear();
    run.Step(1);
    std::sort(j.begin(), j.end());
    // m5 appears twice because the added member writes the name of the object it shares. m6 no
    // longer throws, its flag being spent, and sorting lets one list fit every order.
    EXPECT_EQ(j, (Journal{"m0", "m3", "m5", "m5", "m6", "m7"})) << order << ": the added one runs now";
  }
}
