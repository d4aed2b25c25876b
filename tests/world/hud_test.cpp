// The level's counters, speed button, compass and fixed-facing surfaces.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/camera.h"
#include "engine/ui/canvas.h"
#include "interpreter/errors.h"
#include "world/compass_ui.h"
#include "world/face_target.h"
#include "world/speed_ui.h"
#include "world_level.h"

namespace {

TEST(Counters, StartAtZeroAndCountEachPickupWhileActive) {
  test::LevelSetup setup;
  // Three treasures make the "/3" of the label. No cup is placed here, so the "/2" of the cup
  // label comes from totalNoOfCups alone.
  setup.treasures = {{0, 0}, {0, 4}, {4, 4}};
  test::AddHud(setup);
  test::ConfigureLevel(setup, [](game::LevelManager& level) { level.totalNoOfCups = 2; });
  test::LevelFixture level(setup);
  test::Hud hud = test::FindHud(level);
  EXPECT_EQ(hud.treasures.text, "0/3");
  EXPECT_EQ(hud.cups->text, "0/2");

  // The pickup events are raised by hand, without a robot or a program, so only the counters'
  // response to them is tested.
  game::DoTresure::OnTreasurePickUp.Raise();
  EXPECT_EQ(hud.treasures.text, "1/3");
  EXPECT_EQ(level.level().noOfTreasuresCollected, 1);
  game::Cup::OnCupPickUp.Raise();
  game::Cup::OnCupPickUp.Raise();
  EXPECT_EQ(hud.cups->text, "2/2");
  EXPECT_EQ(level.level().noOfCupCollected, 2);

  // A hidden counter counts nothing.
  hud.treasures.object().parent()->SetActive(false);
  // The level's own tally stays at 1 as well, so noOfTreasuresCollected advances only through an
  // active counter. Tests that need a real count must therefore add the HUD.
  game::DoTresure::OnTreasurePickUp.Raise();
  EXPECT_EQ(level.level().noOfTreasuresCollected, 1);
}

TEST(Counters, ALevelWithoutCupsRemovesItsCupCounter) {
  test::LevelSetup setup;
  // totalNoOfCups is left as the setup has it, and the cup counter object is already gone when the
  // fixture is ready. The event raised below then finds nobody to count it.
  test::AddHud(setup);
  test::LevelFixture level(setup);
  EXPECT_EQ(level.runtime().FindObject("CupCounter"), nullptr);
  game::Cup::OnCupPickUp.Raise();
  EXPECT_EQ(level.level().noOfCupCollected, 0);
  EXPECT_EQ(test::FindHud(level).treasures.text, "0/1");
}

TEST(Counters, ALevelWithoutTreasuresIsRejected) {
  test::LevelSetup setup;
  setup.treasures = {};
  test::AddHud(setup);
  try {
    // The error is thrown while the fixture is being built, so FAIL is reached only if the level
    // was accepted.
    test::LevelFixture level(setup);
    FAIL() << "a level without treasures can never be won";
  } catch (const game::GeneralError& e) {
    EXPECT_STREQ(e.what(), "totalNoOfTreasures cannot be 0");
  }
}

TEST(SpeedButton, CyclesTheTempoAndScalesGameTime) {
  const struct {
    float maxTempo;
    // The label and the time scale are different numbers: xN runs at 1 + (N - 1) / 2, so x2 gives
    // 1.5 and x3 gives 2.0. A press at the maximum wraps to x1, which with a maximum of 2 happens
    // on the second press.
    std::vector<std::pair<std::string, float>> presses;  // label, time scale
  } cases[] = {
      {3, {{"x2", 1.5f}, {"x3", 2.0f}, {"x1", 1.0f}}},
      {2, {{"x2", 1.5f}, {"x1", 1.0f}, {"x2", 1.5f}}},
  };
  for (const auto& c : cases) {
    test::LevelSetup setup;
    test::AddHud(setup);
    const float maxTempo = c.maxTempo;
    test::ConfigureLevel(setup, [maxTempo](game::LevelManager& level) { level.maxGameTempoMultiplier = maxTempo; });
    test::LevelFixture level(setup);
    test::Hud hud = test::FindHud(level);
    EXPECT_EQ(hud.speed.text, "x1");
    EXPECT_EQ(level.runtime().time().timeScale, 1.0f);
    engine::AudioSource& click = *game::SoundMtg::instance->menuClickSource;
    for (const auto& [label, scale] : c.presses) {
      // Without this stop, the sound of the previous press could still be playing and would
      // satisfy the isPlaying check below.
      click.Stop();
      level.Tap(hud.speedButton);
      EXPECT_EQ(hud.speed.text, label) << "max " << maxTempo;
      EXPECT_EQ(level.runtime().time().timeScale, scale) << label;
      // Dropping the "x" leaves the multiplier, so "x2" is compared with 2 and not with the time
      // scale 1.5.
      EXPECT_EQ(level.level().gameTempoMultiplier, std::stof(label.substr(1)));
      EXPECT_TRUE(click.isPlaying()) << "a click for every press";
    }
  }
}

TEST(SpeedButton, ANewLevelSceneStartsAtTheNormalSpeed) {
  test::LevelSetup setup;
  test::AddHud(setup);
  test::LevelFixture level(setup);
  game::SpeedUI& speed = test::Find<game::SpeedUI>(level);
  speed.ChangeGameTempo();
  speed.ChangeGameTempo();
  // Two changes lead from x1 over x2 to x3. This must hold first, or the return to 1.0 after the
  // load would prove nothing.
  ASSERT_EQ(level.runtime().time().timeScale, 2.0f);
  // The runtime and its clock outlive the scene, so the time scale has to be reset by the newly
  // loaded level. The HUD is looked up again below because the earlier objects belonged to the
  // replaced scene.
  level.runtime().LoadSceneNow(setup.sceneName);
  level.run().Step(1);
  EXPECT_EQ(level.runtime().time().timeScale, 1.0f);
  EXPECT_EQ(level.level().gameTempoMultiplier, 1.0f);
  EXPECT_EQ(test::FindHud(level).speed.text, "x1");
}

TEST(Compass, TurnsItsNeedleAgainstTheRobotsYaw) {
  test::LevelSetup setup;
  test::AddCompass(setup);
  test::LevelFixture level(setup);
  engine::SceneObject* container = level.runtime().FindObject("CompassContainer");
  ASSERT_NE(container, nullptr);
  ASSERT_EQ(container->childCount(), 1u) << "one compass for the level";
  auto* compass = container->GetChild(0)->GetComponent<game::CompassUI>();
  ASSERT_NE(compass, nullptr);
  EXPECT_EQ(compass->refTransform.get(), &level.robot().object());

  for (float yaw : {90.0f, -45.0f}) {
    // The robot turns about the vertical y axis while the needle turns about z in its own plane,
    // with the sign reversed: a yaw of 90 gives a needle angle of -90, and -45 gives 45.
    level.robot().object().SetRotation(engine::Quat::Euler(0, yaw, 0));
    level.run().Step(1);
    EXPECT_TRUE(engine::ApproxEqual(compass->objectToRotate->localRotation(), engine::Quat::Euler(0, 0, -yaw), 1e-4f))
        << "yaw " << yaw;
  }
  EXPECT_EQ(compass->objectToRotate->parent(), &compass->object()) << "the copy turns its own needle";
}

TEST(FaceTarget, KeepsItsWorldFacingUnderATurnedParentAndUsesTheMainCamera) {
  test::LevelFixture level;
  engine::SceneObject& parent = level.runtime().CreateObject("Sign");
  // With the parent turned by 45 degrees, a component that set only the local rotation would leave
  // the surface 45 degrees off. The check below therefore compares the world rotation.
  parent.SetRotation(engine::Quat::Euler(0, 45, 0));
  engine::SceneObject& surface = level.runtime().CreateObject("Label", &parent);
  auto& canvas = surface.AddComponent<engine::Canvas>();
  surface.AddComponent<game::FaceTarget>();
  level.run().Step(2);
  EXPECT_TRUE(engine::ApproxEqual(surface.rotation(), engine::Quat::LookRotation({0, 0, -1}), 1e-5f));
  // The test leaves worldCamera unset, so the main camera can only have been put there by the
  // component.
  EXPECT_EQ(canvas.worldCamera.get(), engine::Camera::Main(level.runtime()));
}

}  // namespace
