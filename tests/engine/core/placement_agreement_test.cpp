// The cached world placement takes shortcuts (a set on a clean object under a plain parent is
// applied at once, a turn of a childless object skips marking, whether a world is plain is worked
// out when a child asks). A tree takes random sets, reads, new children and moves to other
// parents; its world placement must always be what a walk from the root computes afresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/runtime.h"

using engine::Quat;
using engine::SceneObject;
using engine::Vec3;

namespace {

struct Placement {
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};

// From scratch: the parent's placement, then this object's local values on top.
Placement Afresh(const SceneObject& o) {
  if (!o.parent()) return {o.localPosition(), o.localRotation(), o.localScale()};
  const Placement p = Afresh(*o.parent());
  return {p.position + p.rotation * engine::Scale(p.scale, o.localPosition()),
          (p.rotation * o.localRotation()).Normalized(), engine::Scale(p.scale, o.localScale())};
}

void ExpectAgrees(const SceneObject& o, int step) {
  const Placement want = Afresh(o);
  ASSERT_TRUE(engine::ApproxEqual(o.position(), want.position, 1e-3f)) << o.name << ", step " << step;
  ASSERT_TRUE(engine::ApproxEqual(o.rotation(), want.rotation, 1e-4f)) << o.name << ", step " << step;
  ASSERT_TRUE(engine::ApproxEqual(o.lossyScale(), want.scale, 1e-4f)) << o.name << ", step " << step;
  ASSERT_TRUE(engine::ApproxEqual(o.forward(), want.rotation * Vec3::Forward(), 1e-4f))
      << o.name << ", step " << step;
}

TEST(PlacementAgreement, CachedWorldPlacementIsAlwaysWhatAWalkFromTheRootGives) {
  engine::Runtime rt;
  engine::Random random(11);
  std::vector<SceneObject*> nodes{&rt.CreateObject("root")};
  const auto pick = [&] { return nodes[static_cast<std::size_t>(random.Range(0, static_cast<int>(nodes.size())))]; };
  const auto smallVector = [&] { return Vec3{random.Range(-2.0f, 2.0f), random.Range(-2.0f, 2.0f), random.Range(-2.0f, 2.0f)}; };
  const Vec3 axes[] = {Vec3::Up(), Vec3::Right(), Vec3{1, 1, 0}.Normalized()};

  for (int step = 0; step < 20000; ++step) {
    SceneObject& o = *pick();
    switch (random.Range(0, 9)) {
      case 0:
        o.SetLocalPosition(smallVector());
        break;
      case 1:  // back to identity now and then, so that worlds become plain again
        o.SetLocalRotation(random.Range(0, 3) == 0 ? Quat::Identity()
                                                   : Quat::AngleAxis(random.Range(-180.0f, 180.0f),
                                                                     axes[random.Range(0, 3)]));
        break;
      case 2:
        o.SetLocalScale(random.Range(0, 2) == 0 ? Vec3::One() : Vec3{1, random.Range(0.5f, 2.0f), 1});
        break;
      case 3: {  // a move to another parent (never into its own subtree), local values kept
        SceneObject* parent = random.Range(0, 4) == 0 ? nullptr : pick();
        if (parent != &o && !(parent && parent->IsChildOf(o))) o.SetParent(parent, false);
        break;
      }
      case 4:
        if (nodes.size() < 40) nodes.push_back(&rt.CreateObject("node" + std::to_string(nodes.size()), &o));
        break;
      case 5:  // a steady spin, as a frame hook does it: the shortcut of a clean childless object
        o.SetLocalRotation(Quat::AngleAxis(random.Range(-1.0f, 1.0f), Vec3::Up()) * o.localRotation());
        o.SetLocalPosition(o.localPosition() + o.forward() * 0.01f);
        break;
      default:  // reads clean the caches, so that the next sets find clean objects
        ExpectAgrees(o, step);
        if (HasFatalFailure()) return;
        break;
    }
    if (step % 97 == 0)
      for (const SceneObject* n : nodes) {
        ExpectAgrees(*n, step);
        if (HasFatalFailure()) return;
      }
  }
}

}  // namespace
