// The menu on the screen: the start-up scene hands over to the main menu, which is drawn with its
// play button where the menu's layout puts it.
#include <gtest/gtest.h>

#include <set>

#include "content/menu_scenes.h"
#include "engine/input/input.h"
#include "engine/services/in_memory_services.h"
#include "engine/ui/rect_transform.h"
#include "gl_window.h"
#include "platform/headless/headless_runner.h"

namespace {

TEST(MenuFrame, TheMainMenuIsDrawnWithItsPlayButton) {
  REQUIRE_GL_WINDOW(gl);
  engine::InMemoryServices services;
  engine::Runtime runtime;
  engine::Input::Of(runtime).SetScreen(gl->window().pixelWidth(), gl->window().pixelHeight(), 96);
  content::RegisterMenuScenes(runtime, content::BuiltInContent());
  runtime.LoadSceneNow("Menu00");
  platform::HeadlessRunner run(runtime);
  ASSERT_TRUE(run.RunUntil([&] { return runtime.activeSceneName() == "Menu01"; }, 60 * 20));
  run.RunSeconds(1.5f);  // the fader has uncovered the menu
  const render::Pixels frame = gl->Render(runtime);
  const std::string path = test::GlWindow::Save(frame, "menu");

  std::set<int> colours;
  for (int y = 0; y < frame.height; y += 5)
    for (int x = 0; x < frame.width; x += 5) {
      const auto c = frame.At(x, y);
      colours.insert((c.r / 8) << 10 | (c.g / 8) << 5 | (c.b / 8));
    }
  EXPECT_GT(colours.size(), 12u) << path;
  engine::SceneObject* play = runtime.FindObject("Play");
  ASSERT_NE(play, nullptr);
  const engine::Rect r = play->GetComponent<engine::RectTransform>()->WorldRect();
  int drawn = 0;  // the button differs from the sky around it
  const auto sky = frame.At(static_cast<int>(r.min.x) - 30, static_cast<int>(r.center().y));
  for (int y = static_cast<int>(r.min.y); y < r.max.y; y += 4)
    for (int x = static_cast<int>(r.min.x); x < r.max.x; x += 4) {
      const auto c = frame.At(x, y);
      drawn += std::abs(c.r - sky.r) + std::abs(c.g - sky.g) + std::abs(c.b - sky.b) > 60;
    }
  EXPECT_GT(drawn, 20) << "the play button at " << r.min.x << "," << r.min.y << " in " << path;
}

}  // namespace
