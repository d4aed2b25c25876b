// The level camera in a built level: a finger on the open board moves it, a finger on a control
// does not, and it comes back by itself.
#include <gtest/gtest.h>

#include "content/level_camera_setup.h"
#include "content/level_scene.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/services/in_memory_services.h"
#include "engine/ui/rect_transform.h"
#include "level_builder.h"
#include "platform/headless/headless_runner.h"

namespace {

namespace ui = content::level_ui;

// Runs a one-row level without a window. The scene callback reads data through this, so data must
// live as long as scenes can be built; run is declared last and is therefore destroyed before the
// runtime it was made with.
struct LevelCamera : ::testing::Test {
  engine::ScopedLogCapture log;
  engine::InMemoryServices services;
  engine::Runtime runtime;
  content::LevelData data = test::MakeLevel({"R##T"});
  std::unique_ptr<platform::HeadlessRunner> run;

  LevelCamera() {
    runtime.RegisterScene(data.scene, [this](engine::Scene& s) { content::BuildLevelScene(s, data); });
    run = std::make_unique<platform::HeadlessRunner>(runtime, data.scene);
    run->RunSeconds(1);  // the level fades in from black first
  }
  engine::Vec3 Camera() { return runtime.FindObject("Main Camera")->position(); }
  // Plays one finger from touch to release, with a frame after each event so the game sees them
  // apart. Finger id 7 ties the events together. A drag by 300 moves in ten steps of 30.
  void Drag(engine::Vec2 from, engine::Vec2 by) {
    auto& input = engine::Input::Of(runtime);
    input.FeedTouch(7, engine::TouchPhase::Began, from);
    run->Step(1);
    for (int i = 1; i <= 10; ++i) {
      input.FeedTouch(7, engine::TouchPhase::Moved, from + by * (static_cast<float>(i) / 10));
      run->Step(1);
    }
    input.FeedTouch(7, engine::TouchPhase::Ended, from + by);
    run->Step(1);
  }
};

TEST_F(LevelCamera, AFingerOnTheOpenBoardMovesItAndItComesBack) {
  const engine::Vec3 home = Camera();
  const engine::Vec2 play = runtime.FindObject(ui::kPlayButton)->GetComponent<engine::RectTransform>()->WorldRect().center();
  Drag(play, {-300, 0});
  // Exact equality is meant: the camera must not have moved at all.
  EXPECT_EQ(Camera(), home) << "a drag that begins on a control leaves the camera alone";

  Drag({960, 750}, {300, 0});
  EXPECT_GT(engine::Distance(Camera(), home), 0.1f);
  EXPECT_EQ(Camera().y, home.y) << "panning stays level";
  run->RunSeconds(6);
  // The return is judged to within a thousandth, not exactly.
  EXPECT_LT(engine::Distance(Camera(), home), 1e-3f);
}

}  // namespace
