/*
 * Exercises the file helpers on real folders: where the data folder lies for a given environment,
 * and how text files are written, read and refused. Each test works in a temporary folder of its
 * own, so paths are built from it and nothing depends on the machine's home. Failures are checked
 * by return value as well as by log lines, so a log capture has to exist before the call whose
 * error it counts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/log.h"
#include "engine/services/files.h"
#include "test_support.h"

namespace engine {
namespace {

using testing::ReadText;
using testing::ScopedEnv;
using testing::TempDir;

TEST(DataFolder, ResolvesFromTheEnvironment) {
  TempDir dir;
  const std::string home = dir.File("home");
  const std::string xdg = dir.File("xdg");
  const std::string own = dir.File("own");
  struct Case {
    const char* name;
    std::optional<std::string> robotDataDir, xdgDataHome, homeDir;
    std::string expected;
  };
  // The rows fix the order of choice: ROBOT_DATA_DIR, then XDG_DATA_HOME, then HOME. The first is
  // taken exactly as given, while the other two get a robot-coder folder below them.
  const Case cases[] = {
      {"HOME only", std::nullopt, std::nullopt, home, home + "/.local/share/robot-coder"},
      {"empty XDG_DATA_HOME", std::nullopt, "", home, home + "/.local/share/robot-coder"},
      {"relative XDG_DATA_HOME is ignored", std::nullopt, "relative/data", home, home + "/.local/share/robot-coder"},
      {"XDG_DATA_HOME", std::nullopt, xdg, home, xdg + "/robot-coder"},
      {"XDG_DATA_HOME with a trailing slash", std::nullopt, xdg + "/", home, xdg + "/robot-coder"},
      {"ROBOT_DATA_DIR wins", own, xdg, home, own},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv robot("ROBOT_DATA_DIR", c.robotDataDir);
    ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnv homeEnv("HOME", c.homeDir);
    EXPECT_EQ(Files::ResolveDataFolder(), c.expected);
  }
}

TEST(DataFolder, IsCreatedOnDemand) {
  TempDir dir;
  ScopedEnv robot("ROBOT_DATA_DIR", std::nullopt);
  ScopedEnv xdg("XDG_DATA_HOME", dir.File("data"));
  ScopedEnv home("HOME", dir.File("home"));
  // Neither data nor data/robot-coder is there yet, so this call has to create two levels, not
  // just the last one.
  const std::string folder = Files::PersistentDataPath();
  EXPECT_EQ(folder, dir.File("data/robot-coder"));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  // HOME is only the fallback; with XDG_DATA_HOME set, no folder may appear there.
  EXPECT_FALSE(std::filesystem::exists(dir.File("home")));
}

TEST(Files, WriteReadAndExist) {
  TempDir dir;
  const std::string path = Files::PathCombine(dir.path(), "player-session.json");
  EXPECT_FALSE(Files::Exists(path));
  EXPECT_EQ(Files::ReadAllText(path), std::nullopt);

  ASSERT_TRUE(Files::WriteAllText(path, "{\n  \"TutorialStep\": 3\n}"));
  EXPECT_TRUE(Files::Exists(path));
  EXPECT_EQ(Files::ReadAllText(path), "{\n  \"TutorialStep\": 3\n}");
  ASSERT_TRUE(Files::WriteAllText(path, "{}"));  // replaces, never appends
  EXPECT_EQ(ReadText(path), "{}");
}

TEST(Files, FailuresAreReportedNotThrown) {
  TempDir dir;
  ScopedLogCapture log;
  EXPECT_FALSE(Files::WriteAllText(dir.File("no-such-folder/file.json"), "x"));
  EXPECT_EQ(Files::ReadAllText(dir.path()), std::nullopt);  // a folder cannot be read as text
  // One line for each failed call, in call order, so the first belongs to the write.
  ASSERT_EQ(log.Errors().size(), 2u);
  EXPECT_NE(log.Errors()[0].find("no-such-folder/file.json"), std::string::npos);
}

// The session file is as small as the save store's; a huge one is damage, kept aside and refused
// rather than read whole.
TEST(Files, ATextFileOverOneMebibyteIsKeptAsideAndReadsAsMissing) {
  TempDir dir;
  const std::string path = dir.File("player-session.json");
  // The padding alone is 1,048,576 bytes; the 30 bytes of JSON around it put the file just over
  // the limit.
  const std::string tooLarge = "{\"TutorialStep\": 3, \"Pad\": \"" + std::string(std::size_t{1} << 20, 'x') + "\"}";
  testing::WriteText(path, tooLarge);
  ScopedLogCapture log;

  EXPECT_EQ(Files::ReadAllText(path), std::nullopt);

  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find(path), std::string::npos) << log.Errors()[0];
  EXPECT_FALSE(Files::Exists(path));
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) kept.push_back(entry.path().string());
  // The one file left is the damaged one under a new name. The log must name both paths, and no
  // byte may be lost.
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_NE(log.Errors()[0].find(kept[0]), std::string::npos) << log.Errors()[0];
  EXPECT_EQ(ReadText(kept[0]), tooLarge);
}

TEST(Files, PathCombine) {
  struct Case {
    const char* folder;
    const char* name;
    const char* expected;
  };
  // An absolute name replaces the folder, and an empty part on either side adds no slash.
  const Case cases[] = {
      {"/data/robot-coder", "player-session.json", "/data/robot-coder/player-session.json"},
      {"/data/robot-coder/", "player-session.json", "/data/robot-coder/player-session.json"},
      {"", "player-session.json", "player-session.json"},
      {"/data", "", "/data"},
      {"/data", "/etc/other", "/etc/other"},
      {"relative", "sub/file", "relative/sub/file"},
  };
  for (const Case& c : cases) EXPECT_EQ(Files::PathCombine(c.folder, c.name), c.expected) << c.folder << " + " << c.name;
}

}  // namespace
}  // namespace engine
