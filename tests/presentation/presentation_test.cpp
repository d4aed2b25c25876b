// Floating texts, the version label's hidden unlock and the covering layout helper.
#include <gtest/gtest.h>

#include "app_scene.h"
#include "engine/services/in_memory_services.h"
#include "engine/services/os.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/headless/headless_runner.h"
#include "presentation/floating_text.h"
#include "presentation/rect_transform_extensions.h"
#include "presentation/version_control.h"

namespace {

// A running menu scene with the version label and, on request, a map of four levels. The
// constructor loads the scene and runs one frame, so a test finds the components started.
struct Menu {
  explicit Menu(bool withMap) {
    runtime.RegisterScene("Menu01", [this, withMap](engine::Scene& s) {
      test::AddAppManagers(s);
      if (withMap) test::AddMapScreen(s, {4});
      engine::SceneObject& label = s.CreateObject("Version");
      auto& control = label.AddComponent<game::VersionControl>();
      control.version = &label.AddComponent<engine::Text>();
      // Set to a small value while the scene is built, before the first frame runs.
      control.noOfClicksToUnlock = 3;
      version = &control;
    });
    runtime.LoadSceneNow("Menu01");
    runner.Step(1);
  }
  // Declared before the runner, which refers to it, so it is created first and destroyed last.
  engine::Runtime runtime;
  platform::HeadlessRunner runner{runtime};
  engine::Ref<game::VersionControl> version;
};

// Adds one for each button that is not locked; a scene without a map gives 0.
int OpenButtons(engine::Runtime& runtime) {
  int n = 0;
  for (game::MapLevel* b : test::LevelButtons(runtime)) n += !b->locked;
  return n;
}

TEST(VersionLabel, ShowsTheVersionAndOpensEveryLevelAfterOneTapMoreThanCounted) {
  // Created before the menu, so the services exist when the managers start and are still there
  // when the scene is torn down.
  engine::InMemoryServices services;
  Menu menu(true);
  EXPECT_EQ(menu.version->version->text, "VERSION  " + std::string(engine::Os::AppVersion()));
  // The count must exceed noOfClicksToUnlock: three taps leave only the first level open, and the
  // fourth opens all four.
  for (int i = 0; i < 3; ++i) menu.version->UpdateNoOfClicks();
  EXPECT_EQ(OpenButtons(menu.runtime), 1) << "exactly noOfClicksToUnlock taps change nothing";
  menu.version->UpdateNoOfClicks();
  EXPECT_EQ(OpenButtons(menu.runtime), 4);
  EXPECT_TRUE(game::SettingsMtg::instance->unlockAllLvls);
}

TEST(VersionLabel, TapsWithoutAMapStillCount) {
  engine::InMemoryServices services;
  Menu menu(false);
  // Five taps are more than the three required, but without a map nothing is unlocked and the
  // setting stays false. The counter still goes on.
  for (int i = 0; i < 5; ++i) menu.version->UpdateNoOfClicks();
  EXPECT_FALSE(game::SettingsMtg::instance->unlockAllLvls);
  EXPECT_EQ(menu.version->noOfClicks, 5);
}

TEST(FloatingText, KeepsTheTemplatesSizeAndSpeedForZeroAndGoesAwayAfterTwoSeconds) {
  engine::InMemoryServices services;
  Menu menu(true);
  game::SettingsMtg& settings = *game::SettingsMtg::instance;
  // A size and a speed of 0 leave the template's own values, while the second text overrides both.
  // With no parent given, the text goes under the master canvas and the position {5, 5, 5} is not
  // applied.
  settings.CreateFloatingText(nullptr, "Thank you!", {5, 5, 5}, 0, engine::Color(1, 0, 0), 0);
  settings.CreateFloatingText(nullptr, "Big", {0, 0, 0}, 90, engine::Color(0, 0, 1), 0.5f);
  auto texts = menu.runtime.FindObjectsOfType<game::FloatingText>();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->colorText->text, "Thank you!");
  EXPECT_EQ(texts[0]->colorText->fontSize, 48.0f) << "the template's size";
  EXPECT_EQ(texts[0]->colorText->color, engine::Color(1, 0, 0));
  EXPECT_EQ(texts[1]->colorText->fontSize, 90.0f);
  EXPECT_EQ(texts[0]->object().parent()->name, "MasterCanvas");
  EXPECT_EQ(texts[0]->object().localPosition().x, 0.0f) << "shown at the canvas's origin";
  // The two waits lie on either side of the two-second lifetime, at 1.9 and 2.1 seconds.
  menu.runner.RunSeconds(1.9f);
  EXPECT_EQ(menu.runtime.FindObjectsOfType<game::FloatingText>().size(), 2u);
  menu.runner.RunSeconds(0.2f);
  EXPECT_TRUE(menu.runtime.FindObjectsOfType<game::FloatingText>().empty());
}

TEST(CoverViewport, FillsThe800By600ParentWhenTheSizeOffsetIsZero) {
  engine::Runtime runtime;
  runtime.screen() = {800, 600, 160};
  engine::SceneObject& canvas = runtime.CreateObject("Canvas");
  // With a constant pixel size one canvas unit is one pixel, so the rectangle can be compared with
  // the screen size directly.
  canvas.AddComponent<engine::Canvas>().scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
  engine::SceneObject& child = runtime.CreateObject("Panel", &canvas);
  auto& rect = child.AddComponent<engine::RectTransform>();
  // An offset that the call has to discard. If it remained, the centre would not be at (400, 300).
  rect.SetAnchoredPosition({40, 30});
  rect.SetSizeDelta({0, 0});
  game::RectTransformExtensions::CoverViewport(rect);
  const engine::Rect r = rect.WorldRect();
  EXPECT_EQ(r.size().x, 800.0f);
  EXPECT_EQ(r.size().y, 600.0f);
  EXPECT_EQ(r.center().x, 400.0f);
  EXPECT_EQ(r.center().y, 300.0f);
}

}  // namespace
