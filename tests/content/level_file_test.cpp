/*
 * Pins down how level files and the maps file are read: the values they yield, the defaults for
 * what is left out and the exact wording of the messages. Most level tests start from the valid
 * ExampleLevel, change a copy and pass its text to ParseLevel, with ErrorOf turning a thrown
 * LevelFileError into a string to compare. Tests that need real files use a fixture with its own
 * temporary folder and go through LoadLevelFile. The maps file and the name conversions are
 * covered at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "content/level_data.h"

namespace content {
namespace {

using game::InstructionType;
using nlohmann::json;

// The name must stay in step with the scene in ExampleLevel, because a level whose scene differs
// from its file name is refused.
const char* const kFile = "data/levels/Level03.json";

// The example of the format as a designer writes it.
json ExampleLevel() {
  // The bridge override is given as column, then row, counted from 0: [2, 2] is the 'B' in "##B#".
  // Many expected messages quote values from this text, such as 10 execution slots or the delay of
  // 0.5, so a change here has to be carried over to them.
  return json::parse(R"({
    "scene": "Level03",
    "title": "Around the hole",
    "board": ["R##.", "#.#T", "##B#"],
    "facing": "down",
    "palette": ["GoUp", "GoRight", "GoDown", "GoLeft", "Do", "Function1"],
    "slots": { "palette": 8, "execution": 10, "function": 4, "ifTrue": 4, "ifFalse": 4 },
    "minNoOfSteps": 5,
    "music": "meadow",
    "bridges": [ { "at": [2, 2], "randomTimeDelayMin": 0.5, "randomTimeDelayMax": 3.5, "animStartEndDelay": 1 } ],
    "tutorial": [ { "on": "palette", "text": "These are the robot's steps." },
                  { "on": "play", "text": "Press play!", "ends": "button" } ]
  })");
}

// Only LevelFileError is caught, so an exception of another type escapes and fails the test. Text
// that parses gives "(no error)", which no expected message equals.
std::string ErrorOf(const std::string& text, const std::string& file = kFile) {
  try {
    ParseLevel(text, file);
  } catch (const LevelFileError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(LevelFile, ReadsEveryFieldOfTheExample) {
  const LevelData level = ParseLevel(ExampleLevel().dump(2), kFile);
  EXPECT_EQ(level.file, kFile);
  EXPECT_EQ(level.scene, "Level03");
  EXPECT_EQ(level.title, "Around the hole");
  EXPECT_EQ(level.rows(), 3);
  EXPECT_EQ(level.columns(), 4);
  // The column comes first: {3, 1} is the fourth tile of the second row, "#.#T".
  EXPECT_EQ(level.at({3, 1}), Cell::Treasure);
  EXPECT_EQ(level.robotStart(), (BoardCell{0, 0}));
  EXPECT_EQ(level.facing, Facing::Down);
  ASSERT_EQ(level.palette.size(), 6u);
  EXPECT_EQ(level.palette[0], InstructionType::GoUp);
  EXPECT_EQ(level.palette[5], InstructionType::Function1);
  // The counts stand in the order palette, execution, function, ifTrue, ifFalse.
  EXPECT_EQ(level.slots, (SlotCounts{8, 10, 4, 4, 4}));
  EXPECT_EQ(level.minNoOfSteps, 5);
  EXPECT_EQ(level.music, "meadow");
  ASSERT_EQ(level.bridges.size(), 1u);
  // 0.5, 3.5 and 1 are held exactly by a float, so comparing them with == is sound.
  EXPECT_EQ(level.bridges[0], (BridgeSettings{{2, 2}, 0.5f, 3.5f, 1.0f}));
  // The first step of the example has no "ends" and must come out as Tap; the second asks for the
  // button.
  EXPECT_EQ(level.tutorial, (std::vector<TutorialStepData>{{"palette", "These are the robot's steps.", TutorialEnd::Tap},
                                                           {"play", "Press play!", TutorialEnd::Button}}));
  EXPECT_EQ(level.totalNoOfTreasures(), 1);
  EXPECT_EQ(level.totalNoOfCups(), 0);
}

TEST(LevelFile, ReadsABridgesWaysAndWhatTheLevelTeaches) {
  json j = ExampleLevel();
  // A way has to lie over a hole, and in the example the bridge has floor on both sides. The last
  // row "#.B." puts holes at columns 1 and 3, left and right of the bridge at column 2.
  j["board"] = {"R#..", "#.#T", "#.B."};
  // A braced list of pairs that begin with a string becomes a JSON object, while the plain list of
  // strings on the next line becomes an array.
  j["bridges"][0]["ways"] = {{"true", "right"}, {"false", "left"}};
  j["teaches"] = {"function", "if"};
  const LevelData level = ParseLevel(j.dump(), kFile);
  ASSERT_EQ(level.bridgeWays.size(), 1u);
  EXPECT_EQ(level.bridgeWays[0], (BridgeWays{{2, 2}, Facing::Right, Facing::Left}));
  EXPECT_TRUE(level.Teaches("if"));
  EXPECT_FALSE(level.Teaches("cups"));
  // Left out, a bridge opens no way and the level declares nothing.
  const LevelData plain = ParseLevel(ExampleLevel().dump(), kFile);
  EXPECT_TRUE(plain.bridgeWays.empty());
  EXPECT_TRUE(plain.teaches.empty());
}

TEST(LevelFile, OptionalFieldsTakeTheirDefaultsAndNullLeavesASlotEmpty) {
  json j = ExampleLevel();
  j.erase("facing");
  j.erase("music");
  j.erase("bridges");
  j.erase("tutorial");
  // Only execution is given, so 12 must replace its default while the other four counts keep 8, 4,
  // 4 and 4.
  j["slots"] = {{"execution", 12}};
  j["palette"] = {"GoUp", nullptr, "Do"};
  const LevelData level = ParseLevel(j.dump(), kFile);
  EXPECT_EQ(level.facing, Facing::Down);
  EXPECT_EQ(level.music, "");
  EXPECT_TRUE(level.bridges.empty());
  EXPECT_TRUE(level.tutorial.empty());
  EXPECT_EQ(level.slots, (SlotCounts{8, 12, 4, 4, 4}));
  ASSERT_EQ(level.palette.size(), 3u);
  // The null keeps its place as an empty slot. Were it dropped, Do would move from index 2 to 1.
  EXPECT_FALSE(level.palette[1].has_value());
  EXPECT_EQ(level.palette[2], InstructionType::Do);
}

TEST(LevelFile, ASceneMatchesItsFileNameInAnyFolder) {
  // Only the last part of the path has to match the scene; the folder plays no part.
  EXPECT_EQ(ParseLevel(ExampleLevel().dump(), "/tmp/drafts/Level03.json").scene, "Level03");
}

// One way to spoil the example and the message it must cause. The change works on parsed JSON, so
// these are faults of content, not of syntax.
struct Fault {
  const char* what;
  std::function<void(json&)> change;
  std::string message;  // after "data/levels/Level03.json: "
};

TEST(LevelFile, EveryFaultNamesTheFileTheFieldAndTheValue) {
  // Messages count board rows and columns from 1, but an "at" cell from 0 and column first. The
  // override at [1,1] is therefore reported as board row 2, column 2. List entries such as
  // palette[1] are counted from 0 as well. Where a change breaks more than one rule, the expected
  // message also fixes which check comes first.
  const Fault faults[] = {
      {"unknown tile", [](json& j) { j["board"][1] = "#.#Q"; }, "board row 2, column 4: unknown tile 'Q'"},
      {"unknown non-ASCII tile", [](json& j) { j["board"][0] = "R#\xC3\xA9"; },
       "board row 1, column 3: unknown tile '\xC3\xA9'"},
      {"no robot", [](json& j) { j["board"][0] = "###."; }, "board: no robot ('R')"},
      {"two robots", [](json& j) { j["board"][2] = "#RB#"; },
       "board: 2 robots ('R' at row 1, column 1 and row 3, column 2); a level has exactly one"},
      {"no treasure", [](json& j) { j["board"][1] = "#.##"; }, "board: no treasure ('T'); a level needs at least one"},
      {"rows of different lengths", [](json& j) { j["board"][2] = "##B##"; },
       "board row 3: 5 tiles long, but row 1 is 4 tiles long"},
      {"empty board", [](json& j) { j["board"] = json::array(); }, "board: no rows"},
      {"row not a text", [](json& j) { j["board"][1] = 7; }, "board row 2: expected a text in quotes, got 7"},
      {"unknown palette name", [](json& j) { j["palette"][1] = "GoRigth"; },
       "palette[1]: unknown tile name 'GoRigth' (GoUp, GoRight, GoDown, GoLeft, Do, Function1, If1, WaitUntil, or "
       "null for an empty slot)"},
      {"None is no tile", [](json& j) { j["palette"][0] = "None"; },
       "palette[0]: unknown tile name 'None' (GoUp, GoRight, GoDown, GoLeft, Do, Function1, If1, WaitUntil, or "
       "null for an empty slot)"},
      {"palette longer than its slots", [](json& j) { j["slots"]["palette"] = 5; },
       "palette: 6 tiles, but slots.palette is 5"},
      {"scene not the file's", [](json& j) { j["scene"] = "Level04"; },
       "scene: 'Level04' does not match the file name 'Level03'"},
      {"scene not Level and two digits", [](json& j) { j["scene"] = "Level3"; },
       "scene: 'Level3' is not \"Level\" and two digits"},
      {"missing field", [](json& j) { j.erase("board"); }, "board: missing field"},
      {"unknown field", [](json& j) { j["minNoOfStep"] = 5; }, "minNoOfStep: unknown field"},
      {"unknown slots field", [](json& j) { j["slots"]["if"] = 5; }, "slots.if: unknown field"},
      {"title of a wrong type", [](json& j) { j["title"] = 3; }, "title: expected a text in quotes, got 3"},
      {"steps as a text", [](json& j) { j["minNoOfSteps"] = "5"; }, "minNoOfSteps: expected a whole number, got \"5\""},
      {"steps as a fraction", [](json& j) { j["minNoOfSteps"] = 4.5; }, "minNoOfSteps: expected a whole number, got 4.5"},
      {"steps zero", [](json& j) { j["minNoOfSteps"] = 0; }, "minNoOfSteps: 0 is out of range (1 to slots.execution, 10)"},
      {"steps beyond the panel", [](json& j) { j["minNoOfSteps"] = 11; },
       "minNoOfSteps: 11 is out of range (1 to slots.execution, 10)"},
      {"zero slots", [](json& j) { j["slots"]["execution"] = 0; }, "slots.execution: 0 slots; a panel has 1 to 30"},
      {"negative slots", [](json& j) { j["slots"]["ifFalse"] = -2; }, "slots.ifFalse: -2 slots; a panel has 1 to 30"},
      {"slots not an object", [](json& j) { j["slots"] = 8; }, "slots: expected an object in { }, got 8"},
      {"unknown facing", [](json& j) { j["facing"] = "north"; }, "facing: unknown facing 'north' (up, right, down or left)"},
      {"unknown music", [](json& j) { j["music"] = "jazz"; }, "music: unknown track 'jazz' (menu, meadow or workshop)"},
      {"override not on a bridge", [](json& j) { j["bridges"][0]["at"] = {1, 1}; },
       "bridges[0].at [1,1]: no bridge there (board row 2, column 2 is '.', a bridge is 'B' or 'b')"},
      {"override outside the board", [](json& j) { j["bridges"][0]["at"] = {4, 0}; },
       "bridges[0].at [4,0]: outside the board (columns 0 to 3, rows 0 to 2, counted from 0)"},
      {"override cell malformed", [](json& j) { j["bridges"][0]["at"] = {2}; },
       "bridges[0].at: expected [column, row], got [2]"},
      {"two overrides of one bridge", [](json& j) { j["bridges"].push_back({{"at", {2, 2}}}); },
       "bridges[1].at [2,2]: a second override for the same bridge"},
      {"negative delay", [](json& j) { j["bridges"][0]["animStartEndDelay"] = -1; },
       "bridges[0].animStartEndDelay: -1 is not a number of seconds from 0 to 3600"},
      {"delays the wrong way round", [](json& j) { j["bridges"][0]["randomTimeDelayMax"] = 0.25; },
       "bridges[0].randomTimeDelayMax: 0.25 is less than randomTimeDelayMin 0.5"},
      {"unknown way", [](json& j) { j["bridges"][0]["ways"] = {{"true", "north"}, {"false", "up"}}; },
       "bridges[0].ways.true: unknown way 'north' (up, right, down or left)"},
      {"way onto a floor tile", [](json& j) { j["bridges"][0]["ways"] = {{"true", "up"}, {"false", "left"}}; },
       "bridges[0].ways.true: 'up' leads to board row 2, column 3, which is '#'; a way lies over a hole ('.')"},
      {"way off the board", [](json& j) { j["bridges"][0]["ways"] = {{"true", "down"}, {"false", "up"}}; },
       "bridges[0].ways.true: 'down' leads off the board; a way lies over a hole ('.') on the board"},
      {"a way missing", [](json& j) { j["bridges"][0]["ways"] = {{"false", "up"}}; },
       "bridges[0].ways.true: missing field"},
      {"both ways the same",
       [](json& j) {
         // The last row now has a hole to the right of the bridge at [2, 2]. Each way is valid by
         // itself, which leaves their being the same as the only fault.
         j["board"] = {"R#..", "#.#T", "##B."};
         j["bridges"][0]["ways"] = {{"true", "right"}, {"false", "right"}};
       },
       "bridges[0].ways: the true and the false way are both 'right'"},
      {"two bridges over one hole",
       [](json& j) {
         // In "#B.B" the bridges at columns 1 and 3 share the hole at column 2: right from the
         // first and left from the second both end there. The second bridge is blamed, since the
         // first has already taken the hole. Its false way leads up to the treasure, but the true
         // way is reported first.
         j["board"] = {"R#..", "#.#T", "#B.B"};
         j["bridges"] = {{{"at", {1, 2}}, {"ways", {{"true", "right"}, {"false", "up"}}}},
                         {{"at", {3, 2}}, {"ways", {{"true", "left"}, {"false", "up"}}}}};
       },
       "bridges[1].ways.true: 'left' covers the hole at board row 3, column 3, which another bridge's way covers "
       "already"},
      {"unknown lesson", [](json& j) { j["teaches"] = {"loops"}; },
       "teaches[0]: unknown lesson 'loops' (steps, do, cups, stairs, hazards, function, if)"},
      {"a lesson twice", [](json& j) { j["teaches"] = {"if", "if"}; }, "teaches[1]: 'if' is listed twice"},
      {"tutorial not a list", [](json& j) { j["tutorial"] = "hello"; }, "tutorial: expected a list in [ ], got \"hello\""},
      {"tutorial step on no control", [](json& j) { j["tutorial"][1]["on"] = "board"; },
       "tutorial[1].on: unknown control 'board' (palette, program, function, if, play, restart, speed, exit)"},
      {"tutorial step without words", [](json& j) { j["tutorial"][0]["text"] = ""; },
       "tutorial[0].text: empty; a step needs words"},
      {"tutorial step too long", [](json& j) { j["tutorial"][0]["text"] = std::string(201, 'a'); },
       "tutorial[0].text: 201 bytes; at most 200 fit on the screen"},
      {"tutorial button on a panel", [](json& j) { j["tutorial"][0]["ends"] = "button"; },
       "tutorial[0].ends: 'button' needs a button (play, restart, speed or exit), not 'palette'"},
      {"tutorial unknown ending", [](json& j) { j["tutorial"][1]["ends"] = "swipe"; },
       "tutorial[1].ends: unknown ending 'swipe' (tap, press or button)"},
      {"tutorial unknown field", [](json& j) { j["tutorial"][1]["step"] = 3; }, "tutorial[1].step: unknown field"},
      {"tutorial too many steps",
       [](json& j) {
         // Emptying the list first drops the example's two steps, so the loop makes exactly 21,
         // one more than allowed.
         j["tutorial"] = json::array();
         for (int i = 0; i < 21; ++i) j["tutorial"].push_back({{"on", "play"}, {"text", "x"}});
       },
       "tutorial: 21 steps; a tutorial has at most 20"},
  };
  for (const auto& fault : faults) {
    // A fresh example for each fault keeps the changes from adding up.
    json j = ExampleLevel();
    fault.change(j);
    // The texts hold no file name, so the prefix is added here, and a failure prints which fault
    // it was.
    EXPECT_EQ(ErrorOf(j.dump(2)), std::string(kFile) + ": " + fault.message) << fault.what;
  }
}

TEST(LevelFile, ASyntaxErrorGivesItsLineAndColumn) {
  const std::string text = "{\n  \"scene\": \"Level03\"\n  \"title\": \"x\"\n}\n";
  EXPECT_EQ(ErrorOf(text), std::string(kFile) +
                               ": JSON syntax error at line 3, column 9: syntax error while parsing object - "
                               "unexpected string literal; expected '}'");
  EXPECT_EQ(ErrorOf(""), std::string(kFile) +
                             ": JSON syntax error at line 1, column 1: syntax error while parsing value - "
                             "unexpected end of input; expected '[', '{', or a literal");
  // This is valid JSON but a list, so it passes the parser and fails on its type, with the value
  // quoted in compact form.
  EXPECT_EQ(ErrorOf("[1, 2]"), std::string(kFile) + ": expected the level as an object in { }, got [1,2]");
  // Beyond what a double holds: nlohmann reports it as out of range, not as a syntax error.
  EXPECT_EQ(ErrorOf("{\"minNoOfSteps\": 1e999}"), std::string(kFile) + ": JSON number overflow parsing '1e999'");
  // The reader would stop at a NUL byte and take what came before it for the whole file.
  EXPECT_EQ(ErrorOf(std::string("{\"scene\": \"Level03\"}\0junk", 25)),
            std::string(kFile) + ": JSON syntax error: a NUL byte at byte 20");
}

// A file within the size limit can nest hundreds of thousands of levels deep; quoting such a value
// in a message (or any walk over it) would recurse once per level and overflow the stack.
TEST(LevelFile, ADeeplyNestedFileIsRefusedByItsDepth) {
  constexpr std::size_t kDepth = 300'000;
  // The brackets are balanced, so the text is valid JSON and only its depth is at fault. Its
  // 600,000 bytes stay below the file limit of 1,048,576.
  const std::string deep = std::string(kDepth, '[') + std::string(kDepth, ']');
  const std::string refused = std::string(kFile) + ": JSON nested deeper than 64 levels";
  EXPECT_EQ(ErrorOf(deep), refused);
  // The same depth inside a field must give the same message, without any mention of the field.
  // ParseMaps has to refuse it in the same way.
  EXPECT_EQ(ErrorOf("{\"scene\": " + deep + "}"), refused);
  try {
    ParseMaps("{\"maps\": " + deep + "}", "data/maps.json");
    ADD_FAILURE() << "no error";
  } catch (const LevelFileError& e) {
    EXPECT_EQ(std::string(e.what()), "data/maps.json: JSON nested deeper than 64 levels");
  }
}

// Gives each test an empty folder named after it and removes the folder afterwards. Write returns
// the full path, which the tests pass to LoadLevelFile and expect back in messages.
class LevelFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("level_file_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string Write(const std::string& name, const std::string& text) {
    const auto path = (folder_ / name).string();
    // The stream is a temporary that closes with the statement, so the file is complete when the
    // path is returned. An existing file of that name is replaced.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::filesystem::path folder_;
};

TEST_F(LevelFileOnDisk, ReadsAFileAndNamesItInMessages) {
  const std::string good = Write("Level03.json", ExampleLevel().dump());
  // The level keeps the path exactly as it was passed in.
  EXPECT_EQ(LoadLevelFile(good).file, good);
  json bad = ExampleLevel();
  bad["music"] = "jazz";
  // The faulty level reuses the name Level03.json, replacing the good one, because another name
  // would bring up the scene mismatch as well.
  const std::string path = Write("Level03.json", bad.dump());
  try {
    LoadLevelFile(path);
    // FAIL leaves the test at once. It does not throw, so the handler below cannot mistake it for
    // the expected error.
    FAIL() << "no error";
  } catch (const LevelFileError& e) {
    EXPECT_EQ(std::string(e.what()), path + ": music: unknown track 'jazz' (menu, meadow or workshop)");
  }
}

TEST_F(LevelFileOnDisk, RefusesATooLargeFileAMissingFileAndAFolder) {
  // A valid level padded past the limit with white space.
  const std::string large = Write("Level03.json", ExampleLevel().dump() + std::string(kMaxLevelFileBytes, ' '));
  // This path is only named and no file is written there, so opening it must fail.
  const std::string missing = (folder_ / "Level07.json").string();
  const std::pair<std::string, std::string> cases[] = {
      {large, large + ": the file is larger than 1048576 bytes (1 MiB), too large for a design file"},
      {missing, missing + ": cannot open the file"},
      {folder_.string(), folder_.string() + ": is a folder, not a file"},
  };
  for (const auto& [path, message] : cases) {
    try {
      LoadLevelFile(path);
      // ADD_FAILURE records the failure and lets the loop go on, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << path;
    } catch (const LevelFileError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
  // Exactly at the limit is still read.
  std::string text = ExampleLevel().dump();
  // Padding with spaces brings the text to exactly the limit, which shows that the limit itself is
  // allowed. The write replaces the oversized Level03.json, so this part has to come after the
  // loop that reads it.
  text.resize(kMaxLevelFileBytes, ' ');
  EXPECT_EQ(LoadLevelFile(Write("Level03.json", text)).scene, "Level03");
}

TEST(MapsFile, ReadsTheMapsInOrder) {
  // The titles and counts differ, so maps returned in the wrong order would fail the comparisons.
  const auto maps = ParseMaps(R"({"maps": [{"title": "A", "noOfLevels": 10}, {"title": "B", "noOfLevels": 5}]})",
                              "data/maps.json");
  ASSERT_EQ(maps.size(), 2u);
  EXPECT_EQ(maps[0], (MapData{"A", 10}));
  EXPECT_EQ(maps[1], (MapData{"B", 5}));
}

TEST(MapsFile, EveryFaultNamesTheFileTheFieldAndTheValue) {
  // The totals are added up in list order: 60 levels fit, and 41 more make 101, so the second map
  // is blamed. Two digits cover 00 to 99, which is 100 levels. In the syntax case, '[' is
  // character 10 and the unexpected '}' is character 11, the column reported.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"maps": []})", "maps: no maps; the game needs at least one"},
      {R"({"maps": [{"title": "A", "noOfLevels": 0}]})", "maps[0].noOfLevels: 0; a map holds at least one level"},
      {R"({"maps": [{"noOfLevels": 3}]})", "maps[0].title: missing field"},
      {R"({"maps": [{"title": "A", "noOfLevels": "3"}]})", "maps[0].noOfLevels: expected a whole number, got \"3\""},
      {R"({"maps": [{"title": "A", "noOfLevels": 60}, {"title": "B", "noOfLevels": 41}]})",
       "maps[1].noOfLevels: 41 brings the maps to 101 levels, more than the 100 that two-digit level numbers allow"},
      {R"({"maps": [{"title": "A", "levels": 3}]})", "maps[0].levels: unknown field"},
      {R"({"map": []})", "map: unknown field"},
      {R"({"maps": [})", "JSON syntax error at line 1, column 11: syntax error while parsing value - unexpected '}'; "
                         "expected '[', '{', or a literal"},
  };
  for (const auto& [text, message] : cases) {
    try {
      ParseMaps(text, "data/maps.json");
      ADD_FAILURE() << "no error for " << text;
    } catch (const LevelFileError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("data/maps.json: ") + message);
    }
  }
}

TEST(Names, InstructionAndFacingNamesGoBothWays) {
  // The values 1 to 8 match in number the eight names that the palette message lists. Converting
  // to a name and back must return the same value, so two types can't share a name.
  for (int t = 1; t <= 8; ++t) {
    const auto type = static_cast<InstructionType>(t);
    EXPECT_EQ(InstructionTypeFromName(InstructionTypeName(type)), type);
  }
  // Names are case-sensitive: "goup" is not taken for GoUp, and the result is empty instead of an
  // error.
  EXPECT_FALSE(InstructionTypeFromName("goup").has_value());
  for (Facing f : {Facing::Up, Facing::Right, Facing::Down, Facing::Left}) EXPECT_EQ(FacingFromName(FacingName(f)), f);
  // A single digit is padded with a zero, which keeps scene names at two digits as the reader
  // requires.
  EXPECT_EQ(LevelSceneName(7), "Level07");
  EXPECT_EQ(LevelSceneName(29), "Level29");
}

}  // namespace
}  // namespace content
