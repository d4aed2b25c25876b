// The score keeper: stars and points of a run, and the level's music at set-up.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synth.h"
#include "world_level.h"

namespace {

TEST(LevelScore, StarsFollowTheProgramLengthAndPointsWhatWasCollected) {
  test::LevelSetup setup;
  setup.treasures = {{0, 0}, {4, 4}};
  setup.minNoOfSteps = 5;
  test::ConfigureLevel(setup, [](game::LevelManager& level) { level.totalNoOfCups = 1; });
  test::LevelFixture fixture(setup);
  game::LevelManager& level = fixture.level();
  // 5 * 110 + 2 * 1000 + 1 * 500 is 550 + 2000 + 500 = 3050, the same figure the rows below expect
  // from a run that collects everything.
  EXPECT_EQ(level.maxScorePossible, 5 * 110 + 2 * 1000 + 1 * 500);

  // Points count at most the minimum of five tiles: seven tiles still give 3050, so extra length
  // costs stars and not points, while four tiles give 440 + 2500 = 2940.
  const struct {
    int tiles, treasures, cups;
    int stars, points;
    bool won;
  } cases[] = {
      {5, 2, 1, 3, 3050, true},
      {7, 2, 1, 2, 3050, true},
      {8, 2, 1, 1, 3050, true},
      {4, 2, 1, 3, 4 * 110 + 2500, true},  // shorter than the minimum counts as its own length
      {5, 1, 0, 3, 550 + 1000, false},     // scored all the same; only the end state tells
      {0, 0, 0, 3, 0, false},
  };
  // One level serves all the rows, so UpdateScores has to work out its results afresh from the
  // three inputs. A score that added up would fail the last row, which expects 0 points right
  // after a row worth 1550.
  for (const auto& c : cases) {
    fixture.logic().SetNoOfSteps(c.tiles);
    level.noOfTreasuresCollected = c.treasures;
    level.noOfCupCollected = c.cups;
    level.UpdateScores();
    EXPECT_EQ(level.noOfScoreStars, c.stars) << c.tiles << " tiles";
    EXPECT_EQ(level.userScore, c.points) << c.tiles << " tiles, " << c.treasures << " treasures";
    EXPECT_EQ(level.AllTreasuresCollected(), c.won) << c.treasures << " treasures";
  }
}

TEST(LevelScore, ASecondScoreKeeperAddedDuringPlayDoesNothing) {
  test::LevelFixture fixture;
  game::LevelManager& first = fixture.level();
  fixture.run().Step(5);
  const std::size_t tilesBefore = fixture.runtime().FindObjectsOfType<game::Instruction>(true).size();
  const bool functionShown = fixture.function().object().activeSelf();
  fixture.ifPanel().object().SetActive(true);  // as a run may show it

  engine::SceneObject& extra = fixture.runtime().CreateObject("SecondLevel");
  auto& second = extra.AddComponent<game::LevelManager>();
  // With the same instruction list as the first keeper, a second filling of the palette would show
  // up as a higher tile count.
  second.levelAvailableInstructions = first.levelAvailableInstructions;
  second.minNoOfSteps = 9;
  // Taken while the object still exists: the reference turns false once the object is destroyed,
  // where the plain `extra` would dangle.
  engine::Ref<engine::SceneObject> secondObject(extra);
  fixture.run().Step(2);

  EXPECT_EQ(game::LevelManager::instance.get(), &first);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(fixture.runtime().FindObjectsOfType<game::Instruction>(true).size(), tilesBefore)
      << "the palette is not filled a second time";
  EXPECT_EQ(fixture.function().object().activeSelf(), functionShown);
  EXPECT_TRUE(fixture.ifPanel().object().activeSelf()) << "the special panels are left as they were";
  // 330 + 1000 = 1330; taking over the second keeper's nine steps would have raised the first part
  // to 990.
  EXPECT_EQ(first.maxScorePossible, 3 * 110 + 1000);
}

TEST(LevelScore, LevelMusicChangesOnlyWhenItIsAnotherSound) {
  for (const char* music : {"Music", "Forest"}) {  // the fixture's music source holds "Music"
    test::LevelSetup setup;
    test::ConfigureLevel(setup, [music](game::LevelManager& level) {
      // The tone is a new clip in both rounds, so for "Music" only the equal name can keep the
      // change from happening.
      level.levelMusic = engine::MakeTone(music, 330, 10);
    });
    test::LevelFixture level(setup);
    level.run().RunSeconds(2);  // the change of music fades
    const engine::AudioSource& source = *game::SoundMtg::instance->musicSource;
    const bool changed = std::string(music) != "Music";
    EXPECT_EQ(source.clipName(), music);
    // The fixture's source is not playing by itself, so a playing source shows that a change took
    // place.
    EXPECT_EQ(source.isPlaying(), changed) << music;
    EXPECT_FLOAT_EQ(source.volume(), 1) << music;
  }
}

}  // namespace
