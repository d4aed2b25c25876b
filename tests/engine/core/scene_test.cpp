/*
 * Checks how a runtime loads scenes by name, which objects survive a load, and what the searches
 * by type and name find. Scenes are registered as build functions, and a HeadlessRunner then steps
 * frames, since LoadScene takes effect only at the end of one, while LoadSceneNow does its work
 * within the call. LoadSceneAsync returns a handle that is polled between steps for its progress
 * and completion. Components defined beside the tests log, count or throw in their hooks to show
 * which objects really ran. Keeper's counters are static and carry over from test to test, so a
 * test that reads one sets it to zero first.
 */
#include <gtest/gtest.h>

#include "engine/core/singleton.h"
#include "platform/headless/headless_runner.h"
#include "recorder.h"

using engine::Ref;
using engine::Runtime;
using engine::SceneObject;

namespace {

struct Marker : engine::Component {
  int value = 0;
};

// The Menu builder keeps a reference to the journal and its recorders write to it even while being
// destroyed, so the journal must outlive the runtime. The tests declare it first for that reason.
void RegisterScenes(Runtime& rt, test::Journal& j) {
  rt.RegisterScene("Menu", [&j](engine::Scene& s) {
    auto& o = s.CreateObject("menu-root");
    test::AddRecorder(o, j, "menu");
  });
  rt.RegisterScene("Level01", [](engine::Scene& s) {
    auto& board = s.CreateObject("board");
    auto& hidden = s.CreateObject("hidden", &board);
    // The two markers carry different values, 2 on the hidden child and 1 on the board, so a test
    // can tell which of them a search returned.
    hidden.SetActive(false);
    hidden.AddComponent<Marker>().value = 2;
    board.AddComponent<Marker>().value = 1;
  });
}

}  // namespace

TEST(Scenes, LoadAtEndOfFrameAndPersistentObjectSurvives) {
  test::Journal j;
  Runtime rt;
  RegisterScenes(rt, j);
  platform::HeadlessRunner run(rt, "Menu");
  EXPECT_EQ(rt.activeSceneName(), "Menu");
  auto& keeper = rt.CreateObject("settings");
  keeper.AddComponent<Marker>().value = 9;
  // The object was created while Menu was active and would be destroyed with it; this call takes
  // it out of that scene.
  rt.DontDestroyOnLoad(keeper);
  // Held as a Ref, because after the load a plain pointer would dangle, while a Ref can still be
  // asked whether its object exists.
  Ref<SceneObject> menuRoot(rt.FindObject("menu-root"));
  ASSERT_TRUE(menuRoot);

  rt.LoadScene("Level01");
  EXPECT_EQ(rt.activeSceneName(), "Menu") << "the load waits for the end of the frame";
  run.Step(1);
  EXPECT_EQ(rt.activeSceneName(), "Level01");
  EXPECT_FALSE(menuRoot);
  EXPECT_EQ(j.back(), "menu:destroy");
  ASSERT_NE(rt.FindObject("settings"), nullptr);
  EXPECT_EQ(rt.FindObject("settings")->GetComponent<Marker>()->value, 9);
  // An unknown name is refused at the call itself, not later at the end of the frame, so the
  // caller gets the exception.
  EXPECT_THROW(rt.LoadScene("Nowhere"), std::invalid_argument);
}

TEST(Scenes, AsyncLoadReportsProgressThenDone) {
  test::Journal j;
  Runtime rt;
  RegisterScenes(rt, j);
  platform::HeadlessRunner run(rt, "Menu");
  auto load = rt.LoadSceneAsync("Level01");
  std::vector<float> progress;
  while (!load->done()) {
    run.Step(1);
    progress.push_back(load->progress());
    // Ends the loop if the load never completes: the tenth recorded value fails the test instead
    // of letting it hang.
    ASSERT_LT(progress.size(), 10u);
  }
  EXPECT_EQ(progress.back(), 1.0f);
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
  // At least two steps were needed, so the load really was spread over frames.
  EXPECT_GT(progress.size(), 1u);
  EXPECT_EQ(rt.activeSceneName(), "Level01");
}

TEST(Scenes, FindByTypeNameChildrenAndParents) {
  test::Journal j;
  Runtime rt;
  RegisterScenes(rt, j);
  platform::HeadlessRunner run(rt, "Level01");
  EXPECT_EQ(rt.FindObjectsOfType<Marker>().size(), 1u);
  EXPECT_EQ(rt.FindObjectsOfType<Marker>(true).size(), 2u);
  SceneObject* board = rt.FindObject("board");
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(rt.FindObject("hidden"), nullptr) << "name lookup sees active objects only";
  EXPECT_EQ(board->GetComponentsInChildren<Marker>().size(), 1u);
  EXPECT_EQ(board->GetComponentsInChildren<Marker>(true).size(), 2u);
  SceneObject* hidden = board->FindChild("hidden");
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(&hidden->root(), board);
  // The search upwards starts at the object itself and does not skip inactive ones: it gives the
  // hidden object's own 2, not the board's 1.
  EXPECT_EQ(hidden->GetComponentInParent<Marker>()->value, 2);
  EXPECT_EQ(board->GetComponentInParent<Marker>()->value, 1);
}

namespace {

// An interface a component class takes on beside Component: its part sits at an offset inside
// the component, so every search must hand out the interface's own address.
struct Valued {
  virtual ~Valued() = default;
  virtual int Value() const = 0;
};
struct ValuedMarker : engine::Component, Valued {
  int value = 0;
  int Value() const override { return value; }
};

template <class C>
std::vector<int> Values(const C& found) {
  std::vector<int> out;
  // The virtual call goes through the Valued part, so a search that returned the component's
  // address unadjusted would fail here.
  for (const Valued* v : found) out.push_back(v->Value());
  return out;
}

}  // namespace

TEST(Scenes, SearchesWalkDepthFirstActiveSceneFirstAndFindInterfaces) {
  Runtime rt;
  auto mark = [](SceneObject& o, int value) { o.AddComponent<ValuedMarker>().value = value; };
  auto& a = rt.CreateObject("a");
  // The tree is a > b > c > plain, with d, e and f as further roots; plain carries no component,
  // so searches from it have to climb.
  auto& b = rt.CreateObject("b", &a);
  auto& c = rt.CreateObject("c", &b);
  auto& plain = rt.CreateObject("plain", &c);
  auto& d = rt.CreateObject("d");
  auto& e = rt.CreateObject("e");
  rt.DontDestroyOnLoad(e);
  auto& f = rt.CreateObject("f");  // made after e: the active scene still comes first
  mark(a, 1);
  a.AddComponent<Marker>();  // a component of another type between two of this one
  mark(a, 2);
  mark(b, 3);
  mark(c, 4);
  mark(d, 5);
  mark(e, 6);
  mark(f, 7);
  // Hides c and plain along with b, so values 3 and 4 drop out of the searches that see only
  // active objects.
  b.SetActive(false);

  // 6 belongs to e, which was created before f but lives in the persistent scene, so it comes
  // after f's 7.
  EXPECT_EQ(Values(rt.FindObjectsOfType<Valued>()), (std::vector<int>{1, 2, 5, 7, 6}));
  EXPECT_EQ(Values(rt.FindObjectsOfType<Valued>(true)), (std::vector<int>{1, 2, 3, 4, 5, 7, 6}));
  EXPECT_EQ(rt.FindObjectOfType<Valued>()->Value(), 1);
  EXPECT_EQ(Values(a.GetComponents<Valued>()), (std::vector<int>{1, 2}));
  EXPECT_EQ(a.GetComponent<Valued>()->Value(), 1);
  EXPECT_EQ(Values(a.GetComponentsInChildren<Valued>()), (std::vector<int>{1, 2}));
  EXPECT_EQ(Values(a.GetComponentsInChildren<Valued>(true)), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(b.GetComponentInChildren<Valued>(), nullptr) << "b is hidden";
  EXPECT_EQ(b.GetComponentInChildren<Valued>(true)->Value(), 3);
  EXPECT_EQ(plain.GetComponent<Valued>(), nullptr);
  // The nearest holder above plain is c with 4, found although b hides that whole branch.
  EXPECT_EQ(plain.GetComponentInParent<Valued>()->Value(), 4);
  EXPECT_EQ(plain.GetComponentInParent<Marker>(), a.GetComponent<Marker>());

  // Only hidden ones: the first found is the hidden one only when hidden ones are asked for.
  a.SetActive(false);
  d.SetActive(false);
  f.SetActive(false);
  e.SetActive(false);
  EXPECT_EQ(rt.FindObjectOfType<Valued>(), nullptr);
  // With every root inactive, the order of the walk still decides: a comes first, and its first
  // component holds 1.
  EXPECT_EQ(rt.FindObjectOfType<Valued>(true)->Value(), 1);
  EXPECT_TRUE(rt.FindObjectsOfType<Valued>().empty());
}

namespace {

// The managers' pattern: the first registers itself and survives loads; a copy that comes with
// a later load of the same scene removes itself.
struct Keeper : engine::Component {
  static inline engine::Singleton<Keeper> instance;
  // Static, so the counts add up over every Keeper in the process, copies included; that is how a
  // start of an unwanted copy would show.
  static inline int starts = 0;
  static inline int frames = 0;
  void OnCreate() override {
    // The claim succeeds only for the first instance, so a copy is never made persistent and
    // cannot outlive its scene.
    if (engine::ClaimSingleton(instance, *this)) runtime().DontDestroyOnLoad(object());
  }
  void OnStart() override { ++starts; }
  void OnFrame() override { ++frames; }
};

}  // namespace

TEST(Scenes, CopyOfAPersistentManagerThatRemovesItselfNeverStarts) {
  Keeper::instance.reset();
  Keeper::starts = 0;
  Runtime rt;
  rt.RegisterScene("Menu00", [](engine::Scene& s) { s.CreateObject("settings").AddComponent<Keeper>(); });
  platform::HeadlessRunner run(rt, "Menu00");
  run.Step(1);
  ASSERT_EQ(Keeper::starts, 1);

  rt.LoadScene("Menu00");
  // This step performs the load, and the rebuilt Menu00 brings a second Keeper, which fails its
  // claim and is removed.
  run.Step(1);
  EXPECT_EQ(rt.FindObjectsOfType<Keeper>(true).size(), 1u) << "the copy is gone with the load";
  auto load = rt.LoadSceneAsync("Menu00");
  ASSERT_TRUE(run.RunUntil([&] { return load->done(); }, 10));
  // Cleared only after both loads, so the count covers just the next two steps: one Keeper gives
  // 2, a surviving copy would make it 4.
  Keeper::frames = 0;
  run.Step(2);
  EXPECT_EQ(Keeper::starts, 1) << "only the registered instance starts";
  EXPECT_EQ(Keeper::frames, 2);
  EXPECT_EQ(rt.FindObjectsOfType<Keeper>(true).size(), 1u);
  EXPECT_EQ(Keeper::instance->object().scene().name(), "DontDestroyOnLoad");
}

TEST(Scenes, LoadAskedForWhileASceneComesUpWaitsForTheNextFrameEnd) {
  // A scene that moves straight on: its load request belongs to its own first frame, whether it
  // came up through LoadScene or LoadSceneAsync.
  for (bool async : {false, true}) {
    // Each pass gets a fresh runtime, so the second way of loading starts from the same state as
    // the first.
    Runtime rt;
    int redirectFrames = 0;
    struct Redirect : engine::Component {
      int* frames = nullptr;
      void OnCreate() override { runtime().LoadScene("Next"); }
      void OnFrame() override { ++*frames; }
    };
    rt.RegisterScene("Start", [](engine::Scene&) {});
    rt.RegisterScene("Redirect", [&](engine::Scene& s) {
      // OnFrame writes through this pointer without a check, so the builder sets it before the
      // scene runs a frame.
      s.CreateObject("redirect").AddComponent<Redirect>().frames = &redirectFrames;
    });
    rt.RegisterScene("Next", [](engine::Scene&) {});
    platform::HeadlessRunner run(rt, "Start");
    if (async) {
      auto load = rt.LoadSceneAsync("Redirect");
      ASSERT_TRUE(run.RunUntil([&] { return load->done(); }, 10));
    } else {
      rt.LoadScene("Redirect");
      run.Step(1);
    }
    // The request for Next already exists here, yet it must not be served at the same frame end
    // that brought Redirect up.
    EXPECT_EQ(rt.activeSceneName(), "Redirect") << (async ? "async" : "plain");
    run.Step(1);
    // Exactly one frame: 0 would mean Redirect was replaced before it ran, 2 that its request was
    // served a frame late.
    EXPECT_EQ(redirectFrames, 1) << (async ? "async" : "plain");
    EXPECT_EQ(rt.activeSceneName(), "Next") << (async ? "async" : "plain");
  }
}

TEST(Scenes, BuildErrorReachesTheCallerEvenWhenAHookOfTheHalfBuiltSceneFails) {
  struct NeedsPanel : engine::Component {
    void OnCreate() override { throw std::runtime_error("instructionPanel must be assigned"); }
  };
  Runtime rt;
  rt.RegisterScene("Level07", [](engine::Scene& s) {
    // Added before the builder throws, so there is a component whose own hook could fail too and
    // mask the build error.
    s.CreateObject("logic").AddComponent<NeedsPanel>();
    throw std::invalid_argument("Level07: unknown tile 'Jump'");
  });
  try {
    rt.LoadSceneNow("Level07");
    FAIL() << "the build error was lost";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Level07: unknown tile 'Jump'");
  }
  // A later build hooks its objects as usual.
  rt.RegisterScene("Menu", [](engine::Scene& s) { s.CreateObject("menu").AddComponent<Marker>(); });
  rt.LoadSceneNow("Menu");
  EXPECT_EQ(rt.FindObjectsOfType<Marker>().size(), 1u);
}

TEST(Scenes, CopyOfAPersistentManagerMadeFromAnOnStartNeverStarts) {
  struct Spawner : engine::Component {
    Ref<SceneObject> source;
    // Copies the whole settings object, Keeper included, while the runtime is in the middle of
    // starting components.
    void OnStart() override { runtime().Instantiate(*source); }
  };
  Keeper::starts = 0;
  Runtime rt;
  rt.RegisterScene("Menu00", [](engine::Scene& s) {
    auto& keeper = s.CreateObject("settings");
    keeper.AddComponent<Keeper>();
    s.CreateObject("spawner").AddComponent<Spawner>().source = &keeper;
  });
  platform::HeadlessRunner run(rt, "Menu00");
  // The second step gives a copy that wrongly survived the chance to start and be counted.
  run.Step(2);
  EXPECT_EQ(Keeper::starts, 1) << "the copy removes itself before its start";
  EXPECT_EQ(rt.FindObjectsOfType<Keeper>(true).size(), 1u);
}

TEST(Scenes, APersistentChildLeavesItsTreeBehind) {
  struct Sibling : engine::Component {};
  Runtime rt;
  rt.RegisterScene("Menu00", [](engine::Scene& s) {
    auto& root = s.CreateObject("managers");
    // The child's own local position stays at zero, so its world position comes entirely from this
    // parent and would be lost if detaching kept local values.
    root.SetLocalPosition({1, 2, 3});
    s.CreateObject("settings", &root).AddComponent<Keeper>();
    s.CreateObject("hud", &root).AddComponent<Sibling>();
  });
  platform::HeadlessRunner run(rt, "Menu00");
  // Were the whole tree carried along with the Keeper, the first hud would stay beside the one
  // from the latest load, and the count of siblings would be 2.
  for (int i = 0; i < 3; ++i) {
    rt.LoadScene("Menu00");
    run.Step(1);
  }
  EXPECT_EQ(rt.FindObjectsOfType<Sibling>(true).size(), 1u) << "only the scene's own sibling";
  EXPECT_EQ(rt.FindObjectsOfType<Keeper>(true).size(), 1u);
  SceneObject& kept = Keeper::instance->object();
  EXPECT_EQ(kept.parent(), nullptr);
  EXPECT_EQ(kept.scene().name(), "DontDestroyOnLoad");
  EXPECT_TRUE(engine::ApproxEqual(kept.position(), {1, 2, 3})) << "it keeps its place in the world";
}

TEST(Scenes, ASecondBackgroundLoadWaitsForTheFirstToFinish) {
  test::Journal j;
  Runtime rt;
  RegisterScenes(rt, j);
  platform::HeadlessRunner run(rt, "Menu");
  auto first = rt.LoadSceneAsync("Level01");
  // Asked for before any frame has run, so both loads are pending together.
  auto second = rt.LoadSceneAsync("Menu");
  std::string activeWhenFirstDone;
  ASSERT_TRUE(run.RunUntil([&] {
    // The empty check records the name once, at the first poll that sees the first load done;
    // later polls must not overwrite it. As Menu was active from the start, only this record
    // proves that Level01 came up in between.
    if (first->done() && activeWhenFirstDone.empty()) activeWhenFirstDone = rt.activeSceneName();
    return first->done() && second->done();
  }, 20));
  EXPECT_EQ(activeWhenFirstDone, "Level01");
  EXPECT_EQ(rt.activeSceneName(), "Menu");
  EXPECT_EQ(first->progress(), 1.0f);
  EXPECT_EQ(second->progress(), 1.0f);
}
