/*
 * Checks the content built into the program, the loading of a content folder and the scenes
 * registered from both. The built-in maps and levels are held against the data folder and against
 * the numbering rule that level i is named by LevelSceneName(i). A fixture writes small content
 * folders to a temporary place and compares the loader's messages word for word. The last test
 * builds the same scenes in two runtimes, registered in different ways, and compares the names of
 * their objects.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "content/game_scenes.h"
#include "engine/core/runtime.h"

namespace content {
namespace {

namespace fs = std::filesystem;

// Levels compared without the path they were read from.
std::vector<LevelData> WithoutFileNames(std::vector<LevelData> levels) {
  // The list is a copy, so clearing the paths leaves the caller's levels as they were.
  for (auto& level : levels) level.file.clear();
  return levels;
}

TEST(BuiltInContent, HoldsTheShippedMapsAndLevelsInOrder) {
  const GameContent& content = BuiltInContent();
  ASSERT_EQ(content.maps.size(), 3u);
  int capacity = 0;
  for (const auto& map : content.maps) {
    EXPECT_FALSE(map.title.empty());
    capacity += map.noOfLevels;
  }
  ASSERT_GE(content.levels.size(), 10u);
  // Maps may promise more levels than exist so far, but a level beyond their sum would belong to
  // no map.
  EXPECT_LE(static_cast<int>(content.levels.size()), capacity);
  for (std::size_t i = 0; i < content.levels.size(); ++i) {
    const LevelData& level = content.levels[i];
    EXPECT_EQ(level.scene, LevelSceneName(static_cast<int>(i)));
    EXPECT_EQ(level.file, "data/levels/" + level.scene + ".json");
  }
  // Equal addresses show that both calls hand out the same object.
  EXPECT_EQ(&BuiltInContent(), &content) << "parsed once";
}

TEST(BuiltInContent, EqualsTheDataFolder) {
  const GameContent folder = LoadContentFolder(ROBOT_SOURCE_DATA_DIR);
  EXPECT_EQ(folder.maps, BuiltInContent().maps);
  EXPECT_EQ(WithoutFileNames(folder.levels), WithoutFileNames(BuiltInContent().levels));
  EXPECT_EQ(folder.levels.front().file, std::string(ROBOT_SOURCE_DATA_DIR) + "/levels/Level00.json");
}

TEST(BuiltInContent, TheFirstMapTeachesOnlySequenceAndDo) {
  const GameContent& content = BuiltInContent();
  // Levels are numbered straight through the maps, so the first map owns the indices from 0 up to
  // its noOfLevels.
  for (int i = 0; i < content.maps.front().noOfLevels; ++i) {
    const LevelData& level = content.levels.at(static_cast<std::size_t>(i));
    for (const auto& tile : level.palette) {
      // This has to be an ASSERT: the next line dereferences the tile, which is undefined for an
      // empty slot.
      ASSERT_TRUE(tile.has_value()) << level.scene;
      EXPECT_TRUE(game::IsMovementInstruction(*tile) || *tile == game::InstructionType::Do) << level.scene;
    }
    // npos means the row holds nothing but holes, floor, the robot and treasure, so a bridge here
    // would fail the test.
    for (const auto& row : level.board)
      EXPECT_EQ(row.find_first_not_of(".#RT"), std::string::npos) << level.scene << " row " << row;
  }
}

class ContentFolder : public ::testing::Test {
 public:  // the case table below reaches the helpers through a reference
  void SetUp() override {
    // Naming the folder after the running test keeps the tests of this fixture out of each other's
    // files.
    folder_ = fs::path(::testing::TempDir()) /
              ("content_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "levels");
    // Two maps of two levels leave room for Level00 to Level03. The expected messages below depend
    // on that total of 4.
    Write("maps.json", R"({"maps": [{"title": "A", "noOfLevels": 2}, {"title": "B", "noOfLevels": 2}]})");
  }
  void TearDown() override { fs::remove_all(folder_); }
  void Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load begins.
    std::ofstream(folder_ / name, std::ios::binary) << text;
  }
  // Writes a small valid level whose scene and file name come from the same number, since the
  // reader refuses a level where they differ.
  void WriteLevel(int number) {
    const std::string scene = LevelSceneName(number);
    Write("levels/" + scene + ".json", R"({"scene": ")" + scene + R"(", "title": "T", "board": ["R#T"],
      "palette": ["GoRight", "Do"], "minNoOfSteps": 2})");
  }
  // Turns the outcome of a load into text. A load that succeeds gives "(no error)", which matches
  // no expected message, so the comparison fails and shows it.
  std::string ErrorOfLoad() {
    try {
      LoadContentFolder(folder_.string());
    } catch (const LevelFileError& e) {
      return e.what();
    }
    return "(no error)";
  }
  std::string Path(const std::string& name) const { return (folder_ / name).generic_string(); }
  fs::path folder_;
};

TEST_F(ContentFolder, AMapMayStillLackItsLevelFiles) {
  WriteLevel(0);
  WriteLevel(1);
  // A file that is not JSON lies among the levels and must neither stop the load nor count as a
  // level.
  Write("levels/notes.txt", "ideas for the next map");
  const GameContent content = LoadContentFolder(folder_.string());
  EXPECT_EQ(content.maps.size(), 2u);
  ASSERT_EQ(content.levels.size(), 2u);
  EXPECT_EQ(content.levels[1].scene, "Level01");
}

TEST_F(ContentFolder, FaultsNameTheFile) {
  // One faulty folder. The message is a function because the temporary path is known only once the
  // test runs.
  struct Case {
    const char* what;
    std::function<void(ContentFolder&)> setUp;
    std::function<std::string(const ContentFolder&)> message;
  };
  const Case cases[] = {
      {"no levels", [](ContentFolder&) {},
       [](const ContentFolder& f) { return f.Path("levels") + ": Level00.json is missing; levels are numbered from Level00"; }},
      {"a gap",
       [](ContentFolder& f) {
         // With 0 and 2 present, the loader blames Level02, the first file after the gap, and
         // names Level01 as the one missing.
         f.WriteLevel(0);
         f.WriteLevel(2);
       },
       [](const ContentFolder& f) {
         return f.Path("levels/Level02.json") + ": Level01.json is missing before it; levels are numbered without gaps";
       }},
      {"a level no map holds",
       [](ContentFolder& f) {
         // Level 4 is the first number past the maps' room. Levels 1 to 3 are absent as well, yet
         // the message about the maps is the one expected.
         f.WriteLevel(0);
         f.WriteLevel(4);
       },
       [](const ContentFolder& f) {
         return f.Path("levels/Level04.json") + ": no map holds level 4 (" + f.Path("maps.json") +
                " has 4 levels, Level00 to Level03)";
       }},
      {"a misnamed file",
       [](ContentFolder& f) {
         // The name has a small l and a single digit. The empty object would be a faulty level
         // too, but the name is what gets reported.
         f.WriteLevel(0);
         f.Write("levels/level1.json", "{}");
       },
       [](const ContentFolder& f) { return f.Path("levels/level1.json") + ": not a level file name (LevelNN.json, NN two digits)"; }},
      {"a faulty level",
       [](ContentFolder& f) {
         // The text ends after its one character, so the error lies at column 2.
         f.WriteLevel(0);
         f.Write("levels/Level01.json", "{");
       },
       [](const ContentFolder& f) {
         return f.Path("levels/Level01.json") +
                ": JSON syntax error at line 1, column 2: syntax error while parsing object key - unexpected end of "
                "input; expected string literal";
       }},
      {"no maps file", [](ContentFolder& f) { fs::remove(f.folder_ / "maps.json"); },
       [](const ContentFolder& f) { return f.Path("maps.json") + ": cannot open the file"; }},
  };
  for (const auto& c : cases) {
    // Only the levels folder is made anew for a case; maps.json is not. The case that deletes
    // maps.json therefore has to stay last in the table.
    fs::remove_all(folder_ / "levels");
    fs::create_directories(folder_ / "levels");
    c.setUp(*this);
    EXPECT_EQ(ErrorOfLoad(), c.message(*this)) << c.what;
  }
}

}  // namespace
}  // namespace content

namespace content {
namespace {

/// The names of the active scene's objects, depth first.
std::vector<std::string> ObjectNames(engine::Runtime& runtime) {
  std::vector<std::string> names;
  runtime.activeScene().ForEachObject([&](engine::SceneObject& o) { names.push_back(o.name); });
  return names;
}

TEST(BuiltInScenes, MatchTheScenesOfTheBuiltInContent) {
  // One runtime is handed the content, the other registers the built-in scenes by itself. Both
  // must end up with the same scenes.
  engine::Runtime eager, lazy;
  RegisterGameScenes(eager, BuiltInContent());
  RegisterBuiltInScenes(lazy);
  const auto& levels = BuiltInContent().levels;
  for (const LevelData& level : levels) EXPECT_TRUE(lazy.HasScene(level.scene)) << level.scene;
  // With n levels the last is numbered n - 1, so the name for n must be unknown.
  EXPECT_FALSE(lazy.HasScene(LevelSceneName(static_cast<int>(levels.size()))));
  for (const std::string scene : {"Menu00", "Menu01", "Level00", "Level05"}) {
    eager.LoadSceneNow(scene);
    lazy.LoadSceneNow(scene);
    // Comparing the lists checks the names and their depth-first order, not the objects'
    // components.
    EXPECT_EQ(ObjectNames(lazy), ObjectNames(eager)) << scene;
  }
  lazy.LoadSceneNow("Level00");  // again: from the same copy of the level
  eager.LoadSceneNow("Level00");
  EXPECT_EQ(ObjectNames(lazy), ObjectNames(eager));
}

}  // namespace
}  // namespace content
