// The template library: templates sit outside every scene and never run; copies do.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "recorder.h"

namespace {

using engine::SceneObject;
using test::Journal;

struct Tile : engine::Component {
  int value = 0;
  engine::Ref<SceneObject> icon;  // a child: points into the copy in a copy
};

TEST(Templates, NeverRunNorAreFoundAndOutliveLoads) {
  Journal journal;
  engine::Runtime rt;
  rt.RegisterScene("A", [](engine::Scene&) {});
  rt.LoadSceneNow("A");
  SceneObject& tile = rt.templates().Create("Tile");
  // Created as an ordinary scene object and only then moved under the template, so the test also
  // covers entering the library through SetParent.
  SceneObject& icon = rt.CreateObject("Icon");
  icon.SetParent(&tile, false);
  test::AddRecorder(tile, journal, "template");
  Tile& t = tile.AddComponent<Tile>();
  t.value = 7;
  // Points at the template's own child, so the copy made below has a reference that must be
  // redirected.
  t.icon = &icon;

  for (int i = 0; i < 3; ++i) rt.Frame(1 / 60.0f);
  EXPECT_TRUE(journal.empty()) << "no hook reaches a template";
  EXPECT_TRUE(rt.FindObjectsOfType<Tile>(true).empty());
  EXPECT_EQ(rt.FindObject("Tile"), nullptr);
  EXPECT_FALSE(icon.activeInHierarchy()) << "moved into a template, it stops being active";
  rt.DontDestroyOnLoad(tile);
  EXPECT_TRUE(rt.templates().Holds(tile)) << "a template stays in the library";

  // Loading the active scene again replaces its objects, while the template and the pointer to it
  // must stay valid.
  rt.LoadSceneNow("A");
  ASSERT_EQ(rt.templates().Find("Tile"), &tile);
  SceneObject& copy = rt.Instantiate(tile);
  EXPECT_FALSE(rt.templates().Holds(copy));
  EXPECT_TRUE(copy.activeInHierarchy());
  const Tile& c = *copy.GetComponent<Tile>();
  EXPECT_EQ(c.value, 7);
  EXPECT_EQ(c.icon.get(), copy.GetChild(0)) << "the copy's Ref points at the copy's child";
  // Both entries come from the copy: its create and activate hooks have already run when
  // Instantiate returns, and its first frame hook has not.
  EXPECT_EQ((Journal{"template:create", "template:activate"}), journal);
  rt.Frame(1 / 60.0f);
  EXPECT_EQ(rt.FindObjectsOfType<Tile>().size(), 1u);
  EXPECT_EQ(journal.back(), "template:frame") << "the copy runs (its recorder keeps the label)";
}

}  // namespace
