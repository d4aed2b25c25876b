/*
 * Builds small object trees, copies them with Runtime::Instantiate and compares the copy with its
 * source. A Ref to a part of the source tree has to lead to the matching part of the copy, while a
 * Ref to anything else keeps its target. Every test starts from a fresh Runtime, so root counts
 * show exactly what a copy, or a failed one, left in the scene. The failures come from a component
 * with a deleted copy constructor, which makes Instantiate throw std::logic_error.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_runner.h"

using engine::Ref;
using engine::Runtime;
using engine::SceneObject;

namespace {

struct Wiring : engine::Component {
  int speed = 1;
  std::string label;
  Ref<SceneObject> target;                    // inside the tree or outside it
  std::vector<Ref<engine::Component>> peers;  // lists are remapped too
  bool created = false;
  void OnCreate() override { created = true; }
};

}  // namespace

TEST(Instantiate, CopiesTreeValuesAndRemapsInternalReferences) {
  Runtime rt;
  auto& outside = rt.CreateObject("outside");
  auto& tmpl = rt.CreateObject("template");
  auto& arm = rt.CreateObject("arm", &tmpl);
  auto& hand = rt.CreateObject("hand", &arm);
  hand.SetLocalPosition({0, 2, 0});
  hand.tag = "Grip";
  hand.SetActive(false);

  auto& w = tmpl.AddComponent<Wiring>();
  w.speed = 7;
  w.label = "robot";
  w.target = &hand;
  auto& armWiring = arm.AddComponent<Wiring>();
  armWiring.target = &outside;
  // Set last because it needs the arm's component. The list crosses from the root to a child, so
  // its entry can only be remapped once the child's component has a counterpart in the copy.
  w.peers = {&armWiring};

  SceneObject& copy = rt.Instantiate(tmpl, nullptr);
  ASSERT_NE(&copy, &tmpl);
  auto* cw = copy.GetComponent<Wiring>();
  ASSERT_NE(cw, nullptr);
  EXPECT_EQ(cw->speed, 7);
  EXPECT_EQ(cw->label, "robot");
  EXPECT_TRUE(cw->created);

  // The path is relative to the copy and goes by name, and it reaches the hand although that
  // object is inactive.
  SceneObject* copyHand = copy.FindChild("arm/hand");
  ASSERT_NE(copyHand, nullptr);
  EXPECT_NE(copyHand, &hand);
  EXPECT_EQ(cw->target.get(), copyHand) << "internal reference points into the copy";
  EXPECT_EQ(copyHand->tag, "Grip");
  EXPECT_FALSE(copyHand->activeSelf());
  EXPECT_TRUE(engine::ApproxEqual(copyHand->localPosition(), {0, 2, 0}));

  auto* copyArmWiring = copy.FindChild("arm")->GetComponent<Wiring>();
  ASSERT_EQ(cw->peers.size(), 1u);
  EXPECT_EQ(cw->peers[0].get(), copyArmWiring);
  EXPECT_EQ(copyArmWiring->target.get(), &outside) << "external reference is kept";
  EXPECT_EQ(w.target.get(), &hand) << "the source is untouched";
}

TEST(Instantiate, StaleReferenceStaysEmptyWhenItsSlotNowHoldsAPartOfTheTree) {
  // The registry reuses a destroyed object's slot with a new generation: a Ref left to the old
  // object must not be taken for the part of the tree that now holds the slot.
  Runtime rt;
  auto& tmpl = rt.CreateObject("template");
  auto& w = tmpl.AddComponent<Wiring>();
  auto& gone = rt.CreateObject("gone");
  w.target = &gone;
  // Taken before the destroy, since the reference to the object dangles afterwards.
  const engine::ObjectId goneId = gone.id();
  rt.DestroyNow(gone);
  // Created under the template, so the slot named by the stale Ref now belongs to the tree being
  // copied. A remap that compared only the index would point the copy at the new object's
  // counterpart.
  auto& reuser = rt.CreateObject("reuser", &tmpl);
  ASSERT_EQ(reuser.id().index, goneId.index) << "the fixture relies on the slot being reused";
  ASSERT_FALSE(w.target);

  SceneObject& copy = rt.Instantiate(tmpl);
  EXPECT_EQ(copy.GetComponent<Wiring>()->target.get(), nullptr);
  EXPECT_EQ(copy.GetComponent<Wiring>()->target.id(), goneId) << "kept as it was, still reading empty";
}

TEST(Instantiate, UnderParentAtPlacementAndUncopyableComponent) {
  struct NoCopy : engine::Component {
    NoCopy() = default;
    NoCopy(const NoCopy&) = delete;
  };
  Runtime rt;
  auto& parent = rt.CreateObject("parent");
  parent.SetLocalPosition({10, 0, 0});
  auto& tmpl = rt.CreateObject("tile");
  // The placement is in world space: the parent stands at x = 10, yet the copy's world position
  // has to be {1, 2, 3}, which puts it at x = -9 locally.
  SceneObject& placed = rt.Instantiate(tmpl, {1, 2, 3}, engine::Quat::Euler(0, 90, 0), &parent);
  EXPECT_EQ(placed.parent(), &parent);
  EXPECT_TRUE(engine::ApproxEqual(placed.position(), {1, 2, 3}));
  EXPECT_TRUE(engine::ApproxEqual(placed.forward(), {1, 0, 0}));

  tmpl.AddComponent<NoCopy>();
  // Two roots at this point, the parent and the tile; the placed copy is a child and does not
  // count.
  const std::size_t roots = rt.activeScene().rootCount();
  EXPECT_THROW(rt.Instantiate(tmpl), std::logic_error);
  EXPECT_EQ(rt.activeScene().rootCount(), roots) << "a failed copy leaves nothing behind";
}

TEST(Instantiate, CopyPlacedInsideItsOwnSourceTreeCopiesTheTreeAsItWas) {
  Runtime rt;
  auto& tmpl = rt.CreateObject("row");
  auto& cell = rt.CreateObject("cell", &tmpl);
  // Under the source itself, and under one of its descendants.
  for (SceneObject* parent : {&tmpl, &cell}) {
    // Taken anew on each pass, because the first pass has already added a copy under the source.
    const std::size_t childrenBefore = parent->childCount();
    SceneObject& copy = rt.Instantiate(tmpl, parent);
    EXPECT_EQ(copy.parent(), parent);
    EXPECT_EQ(parent->childCount(), childrenBefore + 1);
    EXPECT_NE(copy.FindChild("cell"), nullptr);
    // On the second pass the copy hangs under the cell, so a walk that met it while copying would
    // put a row under the copied cell.
    EXPECT_EQ(copy.FindChild("cell/row"), nullptr) << "the copy does not copy itself";
  }
}

TEST(Instantiate, FailedCopyLeavesNoHookPendingForItsParts) {
  // The root's component is copied and queued for its hooks before the child's copy fails; it
  // must not be touched once the half-made copy is gone. Also inside a scene build, whose hooks
  // wait for the build to end.
  struct NoCopy : engine::Component {
    NoCopy() = default;
    NoCopy(const NoCopy&) = delete;
  };
  auto makeTemplate = [](engine::Scene& s) -> SceneObject& {
    auto& tmpl = s.CreateObject("template");
    tmpl.AddComponent<Wiring>();
    // The uncopyable component sits on the child, so the root and its Wiring come first in the
    // tree.
    s.CreateObject("broken", &tmpl).AddComponent<NoCopy>();
    return tmpl;
  };
  Runtime rt;
  EXPECT_THROW(rt.Instantiate(makeTemplate(rt.activeScene())), std::logic_error);
  EXPECT_EQ(rt.activeScene().rootCount(), 1u);

  bool threw = false;
  rt.RegisterScene("Level", [&](engine::Scene& s) {
    SceneObject& tmpl = makeTemplate(s);
    // Caught inside the builder, so the scene build itself still runs to its end and delivers the
    // hooks that wait for it.
    try {
      rt.Instantiate(tmpl);
    } catch (const std::logic_error&) {
      threw = true;
    }
  });
  rt.LoadSceneNow("Level");
  EXPECT_TRUE(threw);
  ASSERT_EQ(rt.activeScene().rootCount(), 1u);
  // The template's own hook was waiting too; dropping those of the failed copy must not drop this
  // one.
  EXPECT_TRUE(rt.activeScene().root(0).GetComponent<Wiring>()->created);
}
