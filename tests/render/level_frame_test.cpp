// A rendered level frame: the board, the robot and the panels are on the screen where the scene
// puts them, and the frame is saved for people to look at.
#include <gtest/gtest.h>

#include <set>

#include "dressed_level.h"
#include "engine/core/camera.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycast.h"
#include "gl_window.h"

namespace {

using render::Pixels;

bool Bluish(Pixels::Rgb c) { return c.b > c.r + 40 && c.b > 120; }

TEST(LevelFrame, ShowsTheBoardTheRobotAndThePanels) {
  REQUIRE_GL_WINDOW(gl);
  test::LevelFixture level(test::DressedLevelSetup());
  level.run().Step(2);
  const Pixels frame = gl->Render(level.runtime());
  const std::string path = test::GlWindow::Save(frame, "level-fixture");

  // Not blank: many colours.
  std::set<int> colours;
  for (int y = 0; y < frame.height; y += 7)
    for (int x = 0; x < frame.width; x += 7) {
      const auto c = frame.At(x, y);
      colours.insert((c.r / 8) << 10 | (c.g / 8) << 5 | (c.b / 8));
    }
  EXPECT_GT(colours.size(), 60u) << path;

  // The robot's blue body where the camera projects it (its back: this camera looks along +z).
  auto* camera = engine::Camera::Main(level.runtime());
  ASSERT_NE(camera, nullptr);
  const engine::Vec3 body = camera->WorldToScreenPoint(level.robot().object().position() + engine::Vec3{0, -0.28f, -0.19f});
  const auto robot = frame.At(static_cast<int>(body.x), static_cast<int>(body.y));
  EXPECT_TRUE(Bluish(robot)) << "robot at " << body.x << "," << body.y << ": " << robot.r << "," << robot.g << ","
                             << robot.b << " in " << path;

  // The palette's first tile is the blue GoUp icon: blue at its edge, the white arrow inside.
  const engine::Rect tile = level.palette().slots.at(0)->object().GetComponent<engine::RectTransform>()->WorldRect();
  const auto edge = frame.At(static_cast<int>(tile.min.x + tile.width() * 0.12f), static_cast<int>(tile.center().y));
  const auto arrow = frame.At(static_cast<int>(tile.center().x), static_cast<int>(tile.min.y + tile.height() * 0.62f));
  EXPECT_TRUE(Bluish(edge)) << edge.r << "," << edge.g << "," << edge.b << " in " << path;
  EXPECT_GT(arrow.r + arrow.g + arrow.b, 3 * 235) << path;

  // The program panel: a light rounded panel, its empty slots a soft blue-grey.
  const engine::Rect row = test::ProgramRow(level);
  const auto panel = frame.At(static_cast<int>(row.min.x + 12), static_cast<int>(row.center().y));
  EXPECT_GT(panel.r + panel.g + panel.b, 3 * 225) << path;
  const engine::Rect slot = level.program().slots.at(0)->object().GetComponent<engine::RectTransform>()->WorldRect();
  const auto well = frame.At(static_cast<int>(slot.center().x), static_cast<int>(slot.center().y));
  EXPECT_NEAR(well.r, 0.82 * 255, 20) << path;
  EXPECT_NEAR(well.b, 0.96 * 255, 20) << path;
}

}  // namespace

namespace {

TEST(LevelFrame, AnArrivedTileIsACardAtTheRobotNotAScreenCover) {
  REQUIRE_GL_WINDOW(gl);
  test::LevelFixture level(test::DressedLevelSetup());
  level.Program({game::InstructionType::GoUp, game::InstructionType::GoUp});
  level.PressPlay();
  engine::SceneObject& card = *level.robot().object().FindChild("Bubble");
  ASSERT_TRUE(level.run().RunUntil([&] { return card.childCount() > 0; }, 600)) << "a tile reaches the robot";
  const Pixels frame = gl->Render(level.runtime());
  const std::string path = test::GlWindow::Save(frame, "level-arrived-tile");

  auto* camera = engine::Camera::Main(level.runtime());
  const engine::Vec3 at = camera->WorldToScreenPoint(card.position());
  int blue = 0;
  for (int dy = -20; dy <= 20; dy += 2)
    for (int dx = -20; dx <= 20; dx += 2)
      blue += Bluish(frame.At(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy));
  EXPECT_GT(blue, 40) << "the GoUp tile on the card above the robot " << path;
  const auto sky = frame.At(frame.width - 20, frame.height - 20);
  EXPECT_FALSE(Bluish(sky) && sky.r < 120) << "the tile does not cover the screen " << path;
  for (const engine::UiHit& hit : engine::UiRaycast(level.runtime(), {frame.width * 0.5f, frame.height * 0.9f}))
    EXPECT_NE(hit.object->parent(), &card) << "the card takes no touches";
}

// A loading screen or a fade at its darkest hides the board: the board is not drawn under it, and
// the screen shows the cover's colour; once the cover lets anything through, the board is drawn.
TEST(LevelFrame, AScreenWideOpaqueRectangleHidesTheBoard) {
  REQUIRE_GL_WINDOW(gl);
  test::LevelFixture level(test::DressedLevelSetup());
  level.run().Step(2);
  engine::SceneObject& canvas = level.runtime().activeScene().CreateObject("CoverCanvas");
  canvas.AddComponent<engine::Canvas>().sortingOrder = 900;
  engine::SceneObject& cover = level.runtime().activeScene().CreateObject("Cover", &canvas);
  auto& rect = cover.AddComponent<engine::RectTransform>();
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  auto& image = cover.AddComponent<engine::Image>();
  image.color = engine::Color{0.2f, 0.6f, 0.4f};
  level.run().Step(1);

  const Pixels covered = gl->Render(level.runtime());
  EXPECT_EQ(gl->renderer().stats().meshes, 0);
  for (const auto& [x, y] : {std::pair{5, 5}, std::pair{covered.width / 2, covered.height / 2},
                             std::pair{covered.width - 5, covered.height - 5}}) {
    const auto c = covered.At(x, y);
    EXPECT_NEAR(c.r, 0.2 * 255, 2);
    EXPECT_NEAR(c.g, 0.6 * 255, 2);
    EXPECT_NEAR(c.b, 0.4 * 255, 2);
  }

  image.color.a = 0.9f;
  gl->Render(level.runtime());
  EXPECT_GT(gl->renderer().stats().meshes, 0);
}

}  // namespace
