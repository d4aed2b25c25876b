/*
 * Checks how the tutorial step is kept in the session file: its exact text, the cached record that
 * answers later reads, and how damaged or extreme content is handled. It also covers the manager,
 * which resets the step when its scene starts, stays unique and turns the back key into an Exit
 * message. The fixture clears the cache around each test, so a test that writes the file again
 * must call ForgetCachedSession before the new text can be read.
 */
#include "tutorial_fixture.h"

namespace game {
namespace {

using test::TutorialTest;

TEST_F(TutorialTest, TheSessionFileHoldsTheStepAsIndentedJsonWithoutAFinalLineBreak) {
  EXPECT_EQ(PlayerSession::GetTutorialStep(), 0);
  EXPECT_FALSE(engine::Files::Exists(SessionPath())) << "reading alone writes nothing";

  // Reset writes once and the three increments once each, which gives the four log lines expected
  // below.
  PlayerSession::Reset();
  for (int i = 0; i < 3; ++i) PlayerSession::IncrementTutorialStep();

  EXPECT_EQ(SessionText(), "{\n  \"TutorialStep\": 3\n}");
  EXPECT_EQ(PlayerSession::GetTutorialStep(), 3);
  // Every write names the file.
  EXPECT_EQ(log.Texts(), std::vector<std::string>(4, SessionPath()));
}

TEST_F(TutorialTest, TheFileIsReadOnceAndOtherMembersAreIgnored) {
  engine::testing::WriteText(SessionPath(), R"({"Other": [1, 2], "TutorialStep": 5})");
  EXPECT_EQ(PlayerSession::GetTutorialStep(), 5);
  engine::testing::WriteText(SessionPath(), R"({"TutorialStep": 9})");
  EXPECT_EQ(PlayerSession::GetTutorialStep(), 5) << "the cached record answers";

  // Counts on from the cached 5, not from the 9 on disk, and the rewritten file no longer has the
  // Other member.
  PlayerSession::IncrementTutorialStep();
  EXPECT_EQ(SessionText(), "{\n  \"TutorialStep\": 6\n}");
}

TEST_F(TutorialTest, FilesWithoutARecordReadAsStepZero) {
  struct Case {
    std::string text;
    bool reportsDamage;
  };
  // Blank text, null and an object without the member count as no record and stay quiet; the rest
  // must log an error. 4294967296 is 2^32, which would be 0 if cut to 32 bits, so only the error
  // shows that it was refused. -2147483649 is one below the smallest 32-bit value. The last two
  // strings pass their length because a plain literal would end at the first NUL.
  const Case cases[] = {
      {"", false},
      {"  \n", false},
      {"null", false},
      {"{}", false},
      {"{\"TutorialStep\": ", true},
      {"[3]", true},
      {"{\"TutorialStep\": \"3\"}", true},
      {"{\"TutorialStep\": 2.5}", true},
      {"{\"TutorialStep\": 4294967296}", true},
      {"{\"TutorialStep\": -2147483649}", true},
      // The JSON reader stops at a NUL byte; what follows it must not pass for the end of the file.
      {std::string("null\0i", 6), true},
      {std::string("{\"TutorialStep\": 4}\0\0", 21), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Without this the step 1 written at the end of the previous case would answer from the cache.
    PlayerSession::ForgetCachedSession();
    log.Clear();
    engine::testing::WriteText(SessionPath(), c.text);
    EXPECT_EQ(PlayerSession::GetTutorialStep(), 0);
    EXPECT_EQ(log.Errors().size(), c.reportsDamage ? 1u : 0u);
    // EXPECT does not stop the test, so the list is checked again before its first entry is used.
    if (c.reportsDamage && !log.Errors().empty()) {
      EXPECT_NE(log.Errors()[0].find(SessionPath()), std::string::npos);
    }
    // The tutorial goes on, and the next write replaces the file.
    PlayerSession::IncrementTutorialStep();
    EXPECT_EQ(SessionText(), "{\n  \"TutorialStep\": 1\n}");
  }
}

TEST_F(TutorialTest, ADeeplyNestedOrHugeFileIsDamageNotACrash) {
  engine::testing::WriteText(SessionPath(), "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
  EXPECT_EQ(PlayerSession::GetTutorialStep(), 0);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("nested deeper"), std::string::npos);

  PlayerSession::ForgetCachedSession();
  // The padding alone is 2 MiB. The file holds a valid step 1, so reading 0, and then writing 1
  // instead of 2, shows that the whole file was refused.
  engine::testing::WriteText(SessionPath(), "{\"TutorialStep\": 1, \"pad\": \"" + std::string(2 << 20, 'x') + "\"}");
  EXPECT_EQ(PlayerSession::GetTutorialStep(), 0);
  PlayerSession::IncrementTutorialStep();
  EXPECT_EQ(SessionText(), "{\n  \"TutorialStep\": 1\n}");
}

TEST_F(TutorialTest, TheBoundaryValuesOfTheStepRoundTrip) {
  engine::testing::WriteText(SessionPath(), R"({"TutorialStep": -2147483648})");
  EXPECT_EQ(PlayerSession::GetTutorialStep(), std::numeric_limits<std::int32_t>::min());
  // The cached minimum would otherwise be incremented instead of the maximum just written.
  PlayerSession::ForgetCachedSession();
  engine::testing::WriteText(SessionPath(), R"({"TutorialStep": 2147483647})");
  PlayerSession::IncrementTutorialStep();  // stays at the top instead of wrapping round
  EXPECT_EQ(SessionText(), "{\n  \"TutorialStep\": 2147483647\n}");
}

TEST_F(TutorialTest, TheManagerStartsItsSceneAtStepZeroWhateverShowTutorialSays) {
  engine::testing::WriteText(SessionPath(), R"({"TutorialStep": 5})");
  Manager(false);
  run.Step();
  EXPECT_EQ(SessionText(), "{\n  \"TutorialStep\": 0\n}");
  EXPECT_TRUE(log.Contains(SessionPath()));
  EXPECT_EQ(PlayerSession::GetTutorialStep(), 0);
}

TEST_F(TutorialTest, ASecondManagerRemovesItsOwnObject) {
  TutorialMtg& first = Manager(true);
  TutorialMtg& second = Manager(true);
  // Taken before the frame runs, because the second object is gone afterwards and the Ref then
  // reads as null.
  engine::Ref<engine::SceneObject> secondObject = second.object();
  run.Step();
  EXPECT_EQ(TutorialMtg::instance.get(), &first);
  EXPECT_FALSE(secondObject);
}

TEST_F(TutorialTest, TheBackKeySendsExitOncePerPress) {
  Manager(false);
  auto& exitView = rt.CreateObject("Exit Window").AddComponent<engine::UiView>();
  exitView.showOn = {"Exit"};
  exitView.hideOn = {"Closed"};
  // Starts hidden, so finding it active later proves that the key sent Exit.
  exitView.object().SetActive(false);
  run.Step();

  input.FeedBackKey();
  run.Step();
  EXPECT_TRUE(exitView.object().activeSelf());
  engine::UiNavigation::Send(rt, "Closed");
  // The key is not fed again; a repeated Exit in these frames would open the view once more.
  run.Step(3);
  EXPECT_FALSE(exitView.object().activeSelf()) << "a held key is one press";
}

}  // namespace
}  // namespace game
