// The desktop game's loop: it runs a scene in a window and writes its last frame; bad options,
// an unknown scene and a missing display end with their own status and message.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "app/desktop_game.h"
#include "content/art_names.h"
#include "engine/core/camera.h"
#include "engine/core/runtime.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "gl_window.h"

namespace {

namespace fs = std::filesystem;

// A camera, a mesh and an image on a canvas, so that one frame covers both the 3D scene and the
// user interface.
app::GameScenes OneScene() {
  app::GameScenes scenes;
  scenes.startScene = "Stage";
  scenes.registerScenes = [](engine::Runtime& runtime) {
    runtime.RegisterScene("Stage", [](engine::Scene& s) {
      engine::SceneObject& camera = s.CreateObject("Camera");
      camera.SetPosition({0, 2, -3});
      // LookRotation is given a direction, target minus position: {0, 0.4, 0} - {0, 2, -3} = {0,
      // -1.6, 3}, which looks forward and down at the robot.
      camera.SetRotation(engine::Quat::LookRotation(engine::Vec3{0, 0.4f, 0} - engine::Vec3{0, 2, -3}));
      camera.AddComponent<engine::Camera>();
      s.CreateObject("Robot").AddComponent<engine::MeshRenderer>().mesh = content::art::kMeshRobot;
      engine::SceneObject& ui = s.CreateObject("UI");
      ui.AddComponent<engine::Canvas>();
      engine::SceneObject& play = s.CreateObject("Play", &ui);
      auto& rect = play.AddComponent<engine::RectTransform>();
      rect.SetSizeDelta({200, 200});
      play.AddComponent<engine::Image>().sprite = content::art::kSpritePlay;
    });
  };
  return scenes;
}

int RunGame(std::vector<std::string> args) {
  // argv[0] is the program's name. It goes in before the pointers are taken, since an insertion
  // can move the strings.
  args.insert(args.begin(), "robot-puzzle");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return app::RunDesktopGame(static_cast<int>(argv.size()), argv.data(), OneScene());
}

class DesktopGame : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("robot-desktop-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    // Has to be set before the game runs. TearDown takes it away again, so that no later test
    // inherits the path of a deleted folder.
    setenv("ROBOT_DATA_DIR", folder_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("ROBOT_DATA_DIR");
    fs::remove_all(folder_);
  }
  fs::path folder_;
};

TEST_F(DesktopGame, RunsTheSceneAndWritesItsLastFrame) {
  REQUIRE_GL_WINDOW(gl);
  const fs::path shot = folder_ / "stage.png";
  EXPECT_EQ(RunGame({"--window", "640x400", "--frames", "5", "--screenshot", shot.string()}), 0);
  ASSERT_TRUE(fs::exists(shot));
  // The size only rules out a missing or nearly empty picture; the pixels themselves are not
  // compared.
  EXPECT_GT(fs::file_size(shot), 2000u);
}

TEST_F(DesktopGame, RefusesBadOptionsAndUnknownScenes) {
  REQUIRE_GL_WINDOW(gl);
  // One capture spans all four runs, and the messages are searched for in the joined text. The run
  // with zero frames is checked by its status alone.
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunGame({"--window", "big"}), 2);
  EXPECT_EQ(RunGame({"--frames", "0"}), 2);
  EXPECT_EQ(RunGame({"--colour"}), 2);
  // These options are well formed, so the refusal comes from looking up the scene, with the same
  // status 2. One frame keeps the run short should the scene be accepted.
  EXPECT_EQ(RunGame({"--scene", "Nowhere", "--frames", "1"}), 2);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("WIDTHxHEIGHT"), std::string::npos) << err;
  EXPECT_NE(err.find("unknown option '--colour'"), std::string::npos) << err;
  EXPECT_NE(err.find("no scene named 'Nowhere'"), std::string::npos) << err;
}

// googletest runs suites whose names end in DeathTest before the others.
TEST(DesktopGameDeathTest, WithoutADisplayItSaysSoAndExits) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: no SDL opened yet
  // The statement runs in a child process, so neither the removed variables nor the exit reach
  // this one. Both the status 3 and the message have to match.
  EXPECT_EXIT(
      {
        // No display at all: SDL's fall-back drivers that draw nowhere do not count.
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("DISPLAY");
        std::exit(RunGame({"--frames", "1"}));
      },
      testing::ExitedWithCode(3), "needs a graphical desktop");
}

}  // namespace
