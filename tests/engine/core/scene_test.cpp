#include <gtest/gtest.h>

#include "platform/headless/headless_runner.h"
#include "recorder.h"

using engine::Ref;
using engine::Runtime;
using engine::SceneObject;

namespace {

struct Marker : engine::Component {
  int value = 0;
};

void RegisterScenes(Runtime& rt, test::Journal& j) {
  rt.RegisterScene("Menu", [&j](engine::Scene& s) {
    auto& o = s.CreateObject("menu-root");
    test::AddRecorder(o, j, "menu");
  });
  rt.RegisterScene("Level01", [](engine::Scene& s) {
    auto& board = s.CreateObject("board");
    auto& hidden = s.CreateObject("hidden", &board);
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
  rt.DontDestroyOnLoad(keeper);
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
    ASSERT_LT(progress.size(), 10u);
  }
  EXPECT_EQ(progress.back(), 1.0f);
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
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
  EXPECT_EQ(hidden->GetComponentInParent<Marker>()->value, 2);
  EXPECT_EQ(board->GetComponentInParent<Marker>()->value, 1);
}
