// Which camera Camera::Main answers, and that asking allocates nothing (it is asked every frame).
#include <gtest/gtest.h>

#include "allocation_counter.h"
#include "engine/core/camera.h"
#include "engine/core/runtime.h"

using engine::Camera;
using engine::SceneObject;

namespace {

Camera& AddCamera(engine::Runtime& rt, const char* name, bool isMain) {
  Camera& c = rt.CreateObject(name).AddComponent<Camera>();
  c.isMain = isMain;
  return c;
}

}  // namespace

TEST(CameraMain, PrefersAMainCameraThenAnyInSceneOrder) {
  engine::Runtime rt;
  EXPECT_EQ(Camera::Main(rt), nullptr);
  Camera& side = AddCamera(rt, "side", false);
  EXPECT_EQ(Camera::Main(rt), &side) << "no main camera: any active one";
  Camera& first = AddCamera(rt, "first", true);
  EXPECT_EQ(Camera::Main(rt), &first);
  Camera& second = AddCamera(rt, "second", true);
  EXPECT_EQ(Camera::Main(rt), &first) << "two main cameras: the first in scene order";
  second.object().SetAsFirstSibling();
  EXPECT_EQ(Camera::Main(rt), &second) << "scene order, not the order they were added";

  second.SetEnabled(false);
  EXPECT_EQ(Camera::Main(rt), &first);
  first.object().SetActive(false);
  EXPECT_EQ(Camera::Main(rt), &side);
  rt.DestroyNow(side.object());
  EXPECT_EQ(Camera::Main(rt), nullptr);

  // A template's camera is never the one the game draws through; a copy of it is.
  SceneObject& shot = rt.templates().Create("shot");
  shot.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(rt), nullptr);
  SceneObject& copy = rt.Instantiate(shot);
  EXPECT_EQ(Camera::Main(rt), copy.GetComponent<Camera>());
}

TEST(CameraMain, AskingAllocatesNothing) {
  engine::Runtime rt;
  AddCamera(rt, "main", true);
  AddCamera(rt, "other", true);  // several candidates: the scene-order walk
  AddCamera(rt, "side", false);
  const std::uint64_t before = test::AllocationCount();
  const Camera* seen = nullptr;
  for (int i = 0; i < 100; ++i) seen = Camera::Main(rt);
  EXPECT_EQ(test::AllocationCount() - before, 0u);
  EXPECT_EQ(seen->object().name, "main");
}
