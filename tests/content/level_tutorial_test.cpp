// The tutorial steps of a shipped level, as the level scene builds them from its design file.
#include <gtest/gtest.h>

#include "../engine/services/test_support.h"
#include "content/game_scenes.h"
#include "content/level_scene.h"
#include "editor/instruction.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/services/files.h"
#include "engine/services/in_memory_services.h"
#include "engine/ui/cutout_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/headless/headless_runner.h"
#include "tutorial/player_session.h"
#include "tutorial/tutorial_mtg.h"

namespace {

namespace ui = content::level_ui;
using engine::SceneObject;

// Declaration order matters: the folder exists before the environment variable points to it, and
// both outlive the runtime. Each test thus gets its own empty data folder.
class ShippedTutorial : public ::testing::Test {
 protected:
  engine::testing::TempDir dataDir;
  engine::testing::ScopedEnv dataDirEnv{"ROBOT_DATA_DIR", dataDir.path()};
  engine::ScopedLogCapture log;
  engine::InMemoryServices services;
  engine::Runtime runtime;
  std::unique_ptr<platform::HeadlessRunner> run;

  void Start(int levelNumber) {
    // The session is cached outside the fixture, so a step reached in an earlier test would
    // otherwise carry over. The destructor clears it again for whatever test runs next.
    game::PlayerSession::ForgetCachedSession();
    // The number counts from zero, and at() throws for a level that doesn't exist. The builder
    // keeps a reference to the level inside the built-in content, not a copy.
    const content::LevelData& level = content::BuiltInContent().levels.at(static_cast<std::size_t>(levelNumber));
    runtime.RegisterScene(level.scene, [&level](engine::Scene& s) {
      content::BuildLevelScene(s, level);
    });
    run = std::make_unique<platform::HeadlessRunner>(runtime, level.scene);
    run->Step(1);
  }
  /// The level fades in from black first; the fader takes touches until it is done.
  void WaitForTheFade() { run->RunSeconds(1); }
  ~ShippedTutorial() override { game::PlayerSession::ForgetCachedSession(); }

  engine::Rect RectOf(const char* name) {
    return runtime.FindObject(name)->GetComponent<engine::RectTransform>()->WorldRect();
  }
  // Null when the container is empty, which is how a finished tutorial is recognised. Hole()
  // dereferences the result, so call it only while a step is showing.
  SceneObject* Panel() { return runtime.FindObject(ui::kTutorialContainer)->FirstChild(); }
  engine::Rect Hole() {
    return Panel()->FindChild("Tutorial Mask/Tutorial Unmask Hole")->GetComponent<engine::CutoutMask>()->HoleRect();
  }
  void TapAt(engine::Vec2 at) {
    // A new id for each tap; press and release share it and get a frame each.
    static int touch = 500;
    auto& input = engine::Input::Of(runtime);
    input.FeedTouch(++touch, engine::TouchPhase::Began, at);
    run->Step(1);
    input.FeedTouch(touch, engine::TouchPhase::Ended, at);
    run->Step(1);
  }
  std::size_t TilesInProgram() {
    return runtime.FindObject(ui::kProgram)->GetComponentsInChildren<game::Instruction>().size();
  }
};

void ExpectSame(const engine::Rect& a, const engine::Rect& b, const char* what) {
  // A hundredth of a unit of tolerance on each edge absorbs float error in the layout.
  EXPECT_NEAR(a.min.x, b.min.x, 0.01f) << what;
  EXPECT_NEAR(a.min.y, b.min.y, 0.01f) << what;
  EXPECT_NEAR(a.max.x, b.max.x, 0.01f) << what;
  EXPECT_NEAR(a.max.y, b.max.y, 0.01f) << what;
}

TEST_F(ShippedTutorial, TheFirstLevelWalksThroughPaletteProgramAndPlayThenLeavesTheChildAlone) {
  Start(0);
  ASSERT_NE(Panel(), nullptr) << "the first step shows at once, in the tutorial container";
  ExpectSame(Hole(), RectOf(ui::kPalette), "the hole shows the palette");
  const engine::Vec2 firstTile = RectOf(ui::kPalette).center();
  WaitForTheFade();

  // A tap in the hole ends the step and does not reach the palette.
  TapAt(firstTile);
  EXPECT_EQ(game::PlayerSession::GetTutorialStep(), 1);
  // The palette lies right under the hole, so a tap that leaked through would show up as a tile in
  // the program.
  EXPECT_EQ(TilesInProgram(), 0u);
  run->Step(1);
  ExpectSame(Hole(), RectOf(ui::kProgram), "then the program");
  TapAt(RectOf(ui::kProgram).center());
  run->Step(1);
  ExpectSame(Hole(), RectOf(ui::kPlayButton), "then the play button");
  // The words appear gradually, so the full sentence can only be compared after some time has
  // passed.
  run->RunSeconds(3);
  auto* words = Panel()->GetComponentInChildren<engine::Text>();
  ASSERT_NE(words, nullptr);
  EXPECT_EQ(words->text, "Then press play and watch the robot go!") << "typed out in full";

  TapAt(RectOf(ui::kPlayButton).center());
  run->Step(1);
  EXPECT_EQ(Panel(), nullptr) << "the tutorial is over";
  // Three taps ended three steps, so the saved step is 3. The comparison is exact, including the
  // file's layout.
  EXPECT_EQ(engine::testing::ReadText(dataDir.File("player-session.json")), "{\n  \"TutorialStep\": 3\n}");

  // Now the palette's tiles go into the program as usual.
  for (auto* tile : runtime.FindObject(ui::kPalette)->GetComponentsInChildren<game::Instruction>()) {
    TapAt(tile->object().GetComponent<engine::RectTransform>()->WorldRect().center());
    // Only the first palette tile is tapped, so exactly one tile is expected in the program.
    break;
  }
  EXPECT_EQ(TilesInProgram(), 1u);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ShippedTutorial, ALevelWithoutATutorialHasNoManager) {
  Start(2);
  EXPECT_FALSE(game::TutorialMtg::instance);
  // The container is there even without a tutorial, but empty. With no step ended, no session file
  // may be written either.
  EXPECT_EQ(runtime.FindObject(ui::kTutorialContainer)->childCount(), 0u);
  EXPECT_FALSE(engine::Files::Exists(dataDir.File("player-session.json")));
}

}  // namespace
