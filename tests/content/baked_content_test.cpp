/*
 * Round-trips game content through its baked byte form and checks what the baker program does with
 * a faulty design file. Content built in code or loaded from the data folder goes through
 * BakeContent and DecodeBakedContent, or is compared with the bytes built into the program.
 * Damaged bytes and misordered levels have to end in a LevelFileError. The last test runs the
 * baker as a separate process and judges it by its exit status, its output and the file it must
 * not leave behind.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "content/baked_content.h"

namespace content {
namespace {

namespace fs = std::filesystem;

// Every field away from its default, with values the form must carry exactly: a float that no
// short decimal holds, a text longer than one length byte, a UTF-8 title, an empty palette slot.
GameContent EveryField() {
  GameContent content;
  content.maps = {{"Erste Schritte \xC3\xBC", 1}, {"B", 200}};
  const std::string longText(150, 'w');
  content.levels.push_back(ParseLevel(R"({
    "scene": "Level00", "title": "Br\u00fccke",
    "board": ["R#..", "#.#T", "#.B.", "CSIX", "Wb##"],
    "facing": "left",
    "palette": ["GoUp", null, "If1", "WaitUntil"],
    "slots": {"palette": 9, "execution": 30, "function": 1, "ifTrue": 2, "ifFalse": 3},
    "minNoOfSteps": 29,
    "music": "workshop",
    "bridges": [{"at": [2, 2], "randomTimeDelayMin": 0.1, "randomTimeDelayMax": 3599.75, "animStartEndDelay": 0,
                 "ways": {"true": "right", "false": "left"}},
                {"at": [1, 4]}],
    "tutorial": [{"on": "exit", "text": ")" + longText + R"(", "ends": "button"},
                 {"on": "palette", "text": "a \"quoted\" \\ word", "ends": "press"},
                 {"on": "if", "text": "x"}],
    "teaches": ["if", "steps", "hazards"]
  })", "data/levels/Level00.json"));
  // The second level gives only a handful of fields, so empty lists and default values make the
  // round trip too.
  content.levels.push_back(ParseLevel(R"({"scene": "Level01", "title": "T", "board": ["R#T"],
    "palette": [], "minNoOfSteps": 1})", "data/levels/Level01.json"));
  return content;
}

TEST(BakedContent, GivesBackEveryFieldExactly) {
  const GameContent content = EveryField();
  // Two bridges are written but only the first has ways, hence one entry. The check proves the
  // fixture really carries ways before the round trip is judged.
  ASSERT_EQ(content.levels[0].bridgeWays.size(), 1u);
  EXPECT_EQ(DecodeBakedContent(BakeContent(content)), content);
}

TEST(BakedContent, TheShippedFormDecodesToWhatTheReaderGivesTheDataFolder) {
  GameContent folder = LoadContentFolder(ROBOT_SOURCE_DATA_DIR);
  ASSERT_EQ(folder.levels.size(), 30u);
  // Loading stores the full folder path in file, while the baked levels carry a path relative to
  // the project. Without this rewrite no level would compare equal.
  for (LevelData& level : folder.levels) level.file = "data/levels/" + level.scene + ".json";
  const GameContent shipped = DecodeBakedContent(BuiltInBakedContent());
  EXPECT_EQ(shipped.maps, folder.maps);
  // Stopping at the shorter list keeps a count mismatch from reading past the end; the whole
  // comparison after the loop still reports it.
  for (std::size_t i = 0; i < folder.levels.size() && i < shipped.levels.size(); ++i)
    EXPECT_EQ(shipped.levels[i], folder.levels[i]) << folder.levels[i].scene;
  EXPECT_EQ(shipped, folder);
}

TEST(BakedContent, CutShortOrLongerTheBytesAreRefused) {
  const std::string baked = BakeContent(EveryField());
  for (std::size_t size = 0; size < baked.size(); ++size)
    EXPECT_THROW(DecodeBakedContent(std::string_view(baked).substr(0, size)), LevelFileError) << size;
  EXPECT_THROW(DecodeBakedContent(baked + '\0'), LevelFileError);
  // A list count far beyond the bytes left is refused before any memory is asked for.
  EXPECT_THROW(DecodeBakedContent("\xff\xff\xff\xff\x07"), LevelFileError);
}

TEST(BakedContent, ALevelOutOfItsPlaceIsNotBaked) {
  GameContent content = EveryField();
  // Level01 now stands at index 0, which is the first mismatch and so the one named in the
  // message.
  std::swap(content.levels[0], content.levels[1]);
  try {
    BakeContent(content);
    ADD_FAILURE() << "baked";
  } catch (const LevelFileError& e) {
    EXPECT_STREQ(e.what(), "data/levels/Level01.json: cannot bake the scene 'Level01' as level 0");
  }
}

// The build runs the baker; a faulty design file stops it with the reader's own message.
TEST(LevelBaker, AFaultyDesignFileFailsWithTheReadersMessageAndWritesNothing) {
  const fs::path folder = fs::path(::testing::TempDir()) / "baker_faulty";
  // A baked.cpp left by an earlier run would make the final existence check fail.
  fs::remove_all(folder);
  fs::create_directories(folder / "levels");
  std::ofstream(folder / "maps.json") << R"({"maps": [{"title": "A", "noOfLevels": 1}]})";
  std::ofstream(folder / "levels" / "Level00.json")
      << R"({"scene": "Level00", "title": "T", "board": ["RQT"], "palette": [], "minNoOfSteps": 1})";
  const fs::path output = folder / "baked.cpp";
  // The quotes keep a path with spaces as one argument, and 2>&1 is needed because popen reads
  // only standard output.
  const std::string command =
      std::string(ROBOT_LEVEL_BAKER) + " '" + folder.string() + "' '" + output.string() + "' 2>&1";

  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string said;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) said += buffer;
  // pclose waits for the baker to end, so the output file is looked for only after it has
  // finished.
  const int status = pclose(pipe);

  EXPECT_NE(status, 0);
  EXPECT_EQ(said, (folder / "levels" / "Level00.json").generic_string() +
                      ": board row 1, column 2: unknown tile 'Q'\n");
  EXPECT_FALSE(fs::exists(output));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace content
