// The whole game on the screen, as a child plays it: the start-up scene and the menu, the map,
// the first level, its solution laid in with touches, play, and the win window. Each stop is
// drawn and saved; the menu and the level are checked where their layouts put things.
#include <gtest/gtest.h>

#include <set>

#include "../engine/services/test_support.h"
#include "content/game_scenes.h"
#include "content/level_scene.h"
#include "editor/instruction.h"
#include "engine/core/camera.h"
#include "engine/input/input.h"
#include "engine/services/in_memory_services.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "gl_window.h"
#include "platform/headless/headless_runner.h"
#include "shell/scene_fader.h"

namespace {

using render::Pixels;
namespace ui = content::level_ui;

struct Game {
  explicit Game(test::GlWindow& window) : gl(window) {
    engine::Input::Of(runtime).SetScreen(gl.window().pixelWidth(), gl.window().pixelHeight(), 96);
    content::RegisterGameScenes(runtime, content::BuiltInContent());
    runtime.LoadSceneNow("Menu00");
  }
  engine::SceneObject& Find(const std::string& name) {
    engine::SceneObject* o = runtime.FindObject(name);
    if (!o) throw std::runtime_error("no active object named " + name);
    return *o;
  }
  engine::Rect RectOf(engine::SceneObject& o) { return o.GetComponent<engine::RectTransform>()->WorldRect(); }
  /// A finger down on the middle of a UI object, and up a frame later.
  void Tap(engine::SceneObject& o) {
    const engine::Vec2 at = RectOf(o).center();
    auto& input = engine::Input::Of(runtime);
    input.FeedTouch(++touches, engine::TouchPhase::Began, at);
    run.Step(1);
    input.FeedTouch(touches, engine::TouchPhase::Ended, at);
    run.Step(1);
  }
  bool ReachScene(const std::string& name) {
    return run.RunUntil([&] { return runtime.activeSceneName() == name; }, 60 * 20);
  }
  /// Steps until the scene fader has uncovered the screen.
  void WaitForFader() {
    run.RunUntil(
        [] {
          const game::SceneFader* fader = game::SceneFader::instance.get();
          const engine::Image* cover = fader ? fader->fadeOutUIImage.get() : nullptr;
          return !cover || !cover->isActiveAndEnabled();
        },
        60 * 5);
  }
  /// The palette's tile of this type.
  engine::SceneObject& PaletteTile(game::InstructionType type) {
    for (game::Instruction* tile : Find(ui::kPalette).GetComponentsInChildren<game::Instruction>())
      if (tile->instructionType == type) return tile->object();
    throw std::runtime_error("the palette has no such tile");
  }
  Pixels Draw(const std::string& name, std::string& path) {
    Pixels p = gl.Render(runtime);
    path = test::GlWindow::Save(p, name);
    return p;
  }

  test::GlWindow& gl;
  engine::Runtime runtime;
  platform::HeadlessRunner run{runtime};
  int touches = 0;
};

std::size_t Colours(const Pixels& p) {
  std::set<int> colours;
  for (int y = 0; y < p.height; y += 5)
    for (int x = 0; x < p.width; x += 5) {
      const auto c = p.At(x, y);
      colours.insert((c.r / 8) << 10 | (c.g / 8) << 5 | (c.b / 8));
    }
  return colours.size();
}

bool Bluish(Pixels::Rgb c) { return c.b > c.r + 40 && c.b > 120; }
bool Greenish(Pixels::Rgb c) { return c.g > c.r + 30 && c.g > c.b + 20; }

TEST(Game, FromTheMenuToTheFirstLevelWonByTouch) {
  REQUIRE_GL_WINDOW(gl);
  engine::InMemoryServices services;
  // The first level's tutorial keeps its step in the data folder: a temporary one.
  engine::testing::TempDir dataDir;
  engine::testing::ScopedEnv dataDirEnv{"ROBOT_DATA_DIR", dataDir.path()};
  Game game(*gl);
  std::string path;

  ASSERT_TRUE(game.ReachScene("Menu01")) << "the start-up scene loads the main menu";
  game.WaitForFader();
  game.run.RunSeconds(0.5f);
  const Pixels menu = game.Draw("menu", path);
  EXPECT_GT(Colours(menu), 12u) << path;
  const engine::Rect play = game.RectOf(game.Find("Play"));
  EXPECT_TRUE(Greenish(menu.At(static_cast<int>(play.center().x - play.width() * 0.15f),
                               static_cast<int>(play.center().y))))
      << "the green play button where the menu puts it " << path;

  game.Tap(game.Find("Play"));
  game.run.RunSeconds(2);  // the camera glides to the map
  game.Draw("map", path);
  game.Tap(game.Find("Level0"));
  ASSERT_TRUE(game.ReachScene("Level00")) << "the map's first button starts the first level";
  game.run.Step(1);
  game.WaitForFader();

  // The first level's tutorial: each step darkens the screen around one control, until a tap.
  game.run.RunSeconds(2.5f);  // its words typed out
  const Pixels tutorial = game.Draw("level-tutorial", path);
  const engine::Rect hole = game.RectOf(game.PaletteTile(game::InstructionType::GoRight));
  EXPECT_TRUE(Bluish(tutorial.At(static_cast<int>(hole.min.x + hole.width() * 0.12f), static_cast<int>(hole.center().y))))
      << "the palette shows through the tutorial's hole " << path;
  for (const char* step : {ui::kPalette, ui::kProgram, ui::kPlayButton}) {
    game.Tap(game.Find(step));
    game.run.Step(1);
  }
  ASSERT_EQ(game.Find(ui::kTutorialContainer).childCount(), 0u) << "the tutorial is over";

  const Pixels level = game.Draw("level", path);
  const engine::Rect right = game.RectOf(game.PaletteTile(game::InstructionType::GoRight));
  EXPECT_TRUE(Bluish(level.At(static_cast<int>(right.min.x + right.width() * 0.12f), static_cast<int>(right.center().y))))
      << "the palette's blue GoRight tile " << path;
  const engine::Rect program = game.RectOf(game.Find(ui::kProgram));
  const auto panel = level.At(static_cast<int>(program.min.x + 6), static_cast<int>(program.center().y));
  const auto above = level.At(static_cast<int>(program.center().x), static_cast<int>(program.max.y + 40));
  EXPECT_NE(panel.r * 65536 + panel.g * 256 + panel.b, above.r * 65536 + above.g * 256 + above.b)
      << "the program panel stands out from what is above it " << path;
  auto* camera = engine::Camera::Main(game.runtime);
  ASSERT_NE(camera, nullptr);
  engine::SceneObject& robot = game.Find(content::level_board::kRobot);
  // The robot's body: its head hides the middle from a camera above, so look at its lower half.
  const engine::Vec3 body = camera->WorldToScreenPoint(robot.position() + engine::Vec3{0, -0.35f, 0});
  int blue = 0;
  for (int d = -6; d <= 6; d += 2)
    blue += Bluish(level.At(static_cast<int>(body.x) + d, static_cast<int>(body.y)));
  EXPECT_GT(blue, 2) << "the robot's blue body at " << body.x << "," << body.y << " in " << path;

  // The solution: one step right, then take the treasure ahead.
  game.Tap(game.PaletteTile(game::InstructionType::GoRight));
  game.Tap(game.PaletteTile(game::InstructionType::Do));
  game.run.RunSeconds(0.5f);
  game.Draw("level-program", path);
  game.Tap(game.Find(ui::kPlayButton));
  game.run.RunSeconds(0.6f);
  game.Draw("level-running", path);
  ASSERT_TRUE(game.run.RunUntil([&] { return game.runtime.FindObject(ui::kWinWindow) != nullptr; }, 60 * 30))
      << "the run wins";
  game.run.RunSeconds(3);  // the window reveals its result
  const Pixels win = game.Draw("win", path);
  const engine::Rect window = game.RectOf(game.Find(ui::kWinWindow));
  EXPECT_GT(window.width(), 100) << path;
  EXPECT_GT(Colours(win), 40u) << path;
}

}  // namespace
