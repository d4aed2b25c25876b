// Several runtimes in one process: objects, singletons and notifications belong to one runtime.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/singleton.h"
#include "platform/headless/headless_runner.h"

namespace {

using engine::Ref;
using engine::Runtime;
using engine::SceneObject;

// Both statics are one object for the whole process, yet what they hold is looked up per runtime:
// OnCreate registers this manager for the runtime it lives in, and OnFrame raises OnTick for that
// runtime's listeners.
struct Manager : engine::Component {
  static inline engine::Singleton<Manager> instance;
  static inline engine::RuntimeNotification OnTick;
  int ticks = 0;
  void OnCreate() override { engine::ClaimSingleton(instance, *this); }
  void OnFrame() override { OnTick.Raise(); }
};

struct Listener : engine::Component {
  int heard = 0;
  engine::NotificationToken token = 0;
  void OnActivate() override {
    // The callback holds a Ref by value rather than the bare pointer, so it reaches the listener
    // through the runtime's own bookkeeping.
    Ref<Listener> self(this);
    token = Manager::OnTick.Add([self] { ++self->heard; });
  }
  // Pairs with OnActivate, which stores a fresh token each time, so a listener is subscribed only
  // while it is active.
  void OnDeactivate() override { Manager::OnTick.Remove(token); }
};

TEST(Runtimes, EachHasItsOwnObjectsSingletonsAndNotifications) {
  Runtime a, b;
  Manager& managerA = a.CreateObject("manager").AddComponent<Manager>();
  Listener& listenerA = a.CreateObject("listener").AddComponent<Listener>();
  Manager& managerB = b.CreateObject("manager").AddComponent<Manager>();
  Listener& listenerB = b.CreateObject("listener").AddComponent<Listener>();

  EXPECT_EQ(a.FindObjectsOfType<Manager>().size(), 1u);
  EXPECT_EQ(b.FindObjectsOfType<Manager>().size(), 1u);
  EXPECT_EQ(a.FindObjectOfType<Manager>(), &managerA);

  // The frame counts differ on purpose: with a notification shared by both runtimes, each listener
  // would hear 3 + 1 = 4 ticks.
  for (int i = 0; i < 3; ++i) a.Frame(1 / 60.0f);
  b.Frame(1 / 60.0f);
  EXPECT_EQ(listenerA.heard, 3) << "only its own manager's notification";
  EXPECT_EQ(listenerB.heard, 1);

  // Manager::instance answers for the current runtime, so each read needs its MakeCurrent first.
  a.MakeCurrent();
  EXPECT_EQ(Manager::instance.get(), &managerA);
  b.MakeCurrent();
  EXPECT_EQ(Manager::instance.get(), &managerB) << "a second manager in another runtime keeps itself";
  EXPECT_FALSE(managerB.destroyRequested());
}

TEST(Runtimes, ARefOfAGoneRuntimeReadsEmptyAndTheNewestLiveOneBecomesCurrent) {
  Runtime keep;
  // Both Refs are declared outside the inner block so that they outlive the runtime they point
  // into.
  Ref<SceneObject> object;
  Ref<Manager> manager;
  {
    Runtime gone;
    SceneObject& o = gone.CreateObject("o");
    object = &o;
    manager = &o.AddComponent<Manager>();
    EXPECT_EQ(Runtime::Current(), &gone);
    EXPECT_TRUE(object && manager);
  }
  EXPECT_FALSE(object);
  EXPECT_FALSE(manager);
  EXPECT_EQ(Runtime::Current(), &keep);
  EXPECT_FALSE(Manager::instance) << "the gone runtime's instance is not seen from another";

  // Slots of the gone runtime are reused; the old Refs stay empty.
  Runtime next;
  for (int i = 0; i < 8; ++i) next.CreateObject("filler").AddComponent<Manager>();
  // A Ref that checked only its slot would now find one of the fillers here.
  EXPECT_FALSE(object);
  EXPECT_FALSE(manager);
}

TEST(Runtimes, AHookDrivingAnotherRuntimeResolvesThroughEachInTurn) {
  struct Driver : engine::Component {
    Runtime* other = nullptr;
    Manager* seenInside = nullptr;
    void OnFrame() override {
      other->Frame(1 / 60.0f);
      // Read after the nested Frame has returned: were b left current, this would give b's
      // manager.
      seenInside = Manager::instance.get();
    }
  };
  Runtime a, b;
  Manager& managerA = a.CreateObject("manager").AddComponent<Manager>();
  b.CreateObject("manager").AddComponent<Manager>();
  Driver& driver = a.CreateObject("driver").AddComponent<Driver>();
  // OnFrame dereferences the pointer unchecked, so it must be set before a's first frame.
  driver.other = &b;
  a.Frame(1 / 60.0f);
  a.Frame(1 / 60.0f);
  EXPECT_EQ(driver.seenInside, &managerA) << "back in a's frame after b's";
}

TEST(Runtimes, AListenerAddedWithoutARuntimeHearsEveryRuntime) {
  // The listener below is heard everywhere only because no runtime is current when it is added, so
  // every earlier test must have destroyed its own.
  ASSERT_EQ(Runtime::Current(), nullptr);
  int heard = 0;
  const engine::NotificationToken token = Manager::OnTick.Add([&] { ++heard; });
  {
    Runtime a;
    a.CreateObject("manager").AddComponent<Manager>();
    a.Frame(1 / 60.0f);
    Runtime b;
    b.CreateObject("manager").AddComponent<Manager>();
    b.Frame(1 / 60.0f);
    EXPECT_EQ(heard, 2);
  }
  // The callback holds heard by reference, so it has to be removed before this test returns; the
  // extra Raise shows that it is gone.
  EXPECT_TRUE(Manager::OnTick.Remove(token));
  Manager::OnTick.Raise();
  EXPECT_EQ(heard, 2);
}

#ifndef NDEBUG
TEST(RuntimesDeathTest, DereferencingAnEmptyRefNamesTypeAndId) {
  Ref<Manager> empty;
  // The pattern is a regular expression, hence the escaped parenthesis; a Ref that was never
  // assigned reports id 0.
  EXPECT_DEATH((void)empty->ticks, "Empty Ref<.*Manager.*> dereferenced \\(id 0");
}
#endif

}  // namespace
