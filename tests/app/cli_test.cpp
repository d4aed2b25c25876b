// The robot-puzzle tool as a user runs it: its exit status, its last line and its messages.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// What one run of the tool left behind. The status stays -1 when the process could not be started
// or did not exit normally, so it matches none of the codes the tests expect.
struct Result {
  int status = -1;
  std::string out;
  std::string err;
  /// The last line of standard output, as JSON.
  nlohmann::json last() const {
    // Each non-empty line replaces the one before, so trace output ahead of the outcome is
    // dropped. Without any output, parse gets an empty string and throws, which fails the test.
    std::string line;
    std::istringstream lines(out);
    for (std::string l; std::getline(lines, l);)
      if (!l.empty()) line = l;
    return nlohmann::json::parse(line);
  }
};

// Gives each test its own scratch directory and runs the tool through a shell, collecting both
// output streams and the exit status.
class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests apart when several run at once, since each
    // deletes its directory at the end.
    dir_ = fs::temp_directory_path() / ("robot-puzzle-test-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& text) {
    const fs::path path = dir_ / name;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path reaches the tool.
    std::ofstream(path) << text;
    return path.string();
  }

  /// Runs the tool with `args` (already quoted for the shell), after `env` (e.g. "env -u DISPLAY").
  Result Run(const std::string& args, const std::string& env = "") {
    const fs::path err = dir_ / "stderr.txt";
    // popen captures only standard output, so the shell sends standard error to a file that is
    // read back after the exit. An empty env leaves just a leading space, which the shell ignores.
    const std::string command = env + " " + std::string(ROBOT_PUZZLE) + " " + args + " 2>" + err.string();
    Result r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) r.out.append(buffer.data(), n);
    // pclose waits for the process, so the error file is complete afterwards. It returns a wait
    // status rather than the exit code, which WEXITSTATUS extracts.
    const int raw = ::pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream e(err);
    r.err.assign(std::istreambuf_iterator<char>(e), {});
    return r;
  }

  fs::path dir_;
};

// A small level: the robot at the left, facing right, a treasure two tiles on, a hole after it.
const char* kLevel = R"({
  "scene": "Level01",
  "title": "Two steps",
  "board": ["R#T.#"],
  "facing": "right",
  "palette": ["GoRight", "GoLeft", "Do", "WaitUntil"],
  "slots": { "palette": 8, "execution": 4, "function": 4, "ifTrue": 4, "ifFalse": 4 },
  "minNoOfSteps": 2
})";

// Follows a won run from its trace and outcome to the stored progress, which a second process
// reads back.
TEST_F(Cli, AWonRunExitsZeroWithItsOutcomeOnTheLastLine) {
  const std::string level = Write("Level01.json", kLevel);
  const Result r = Run("run " + level + " --program 'main: right do' --data " + (dir_ / "data").string() + " --trace");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Preparation - OnEnter()\n"), std::string::npos);
  EXPECT_NE(r.out.find("YOU WON!\n"), std::string::npos);
  const nlohmann::json j = r.last();
  EXPECT_EQ(j["level"], "Level01");
  EXPECT_EQ(j["result"], "won");
  EXPECT_EQ(j["stars"], 3);
  // Two steps at 110 and one treasure at 1000 give 1220, the same total the progress check expects
  // below.
  EXPECT_EQ(j["points"], 2 * 110 + 1000);
  EXPECT_EQ(j["treasures"], nlohmann::json::array({1, 1}));
  EXPECT_EQ(j["cups"], nlohmann::json::array({0, 0}));
  EXPECT_EQ(j["steps"], 2);
  // In the row R#T.# the robot starts on column 0, steps to 1 and uses the treasure on 2, where
  // the jump leaves it.
  EXPECT_EQ(j["robot"], nlohmann::json::array({2, 0})) << "it jumped onto the treasure's tile";
  EXPECT_EQ(j["facing"], "right");
  EXPECT_GT(j["frames"].get<int>(), 60);

  // The won result is stored in the run's data folder, where `progress` reads it.
  const Result progress = Run("progress --data " + (dir_ / "data").string());
  ASSERT_EQ(progress.status, 0) << progress.err;
  const nlohmann::json p = progress.last();
  ASSERT_EQ(p["levels"].size(), 1u);
  EXPECT_EQ(p["levels"][0], (nlohmann::json{{"level", "Level01"}, {"stars", 3}, {"cups", 0}, {"treasures", 1},
                                            {"points", 1220}}));
}

// A lost run exits with 1 and an unfinished one with 3, and the event differs as well: Lost
// against null.
TEST_F(Cli, LostAndUnfinishedRunsHaveTheirOwnStatus) {
  const std::string level = Write("Level01.json", kLevel);
  struct Case {
    const char* args;
    int status;
    const char* result;
    nlohmann::json event;
  };
  // From column 0, three steps right lead to column 3, the hole; one step left leaves the board at
  // once.
  for (const Case& c : {Case{"--program 'main: right right right'", 1, "lost", "Lost"},  // into the hole
                        Case{"--program 'main: left'", 1, "lost", "Lost"}}) {             // off the board
    const Result r = Run("run " + level + " " + c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
    const nlohmann::json j = r.last();
    EXPECT_EQ(j["result"], c.result) << c.args;
    EXPECT_EQ(j["event"], c.event) << c.args;
  }

  // A bridge whose design holds the robot for minutes: the run stops at --max-seconds.
  const std::string held = Write("Level02.json", R"({"scene": "Level02", "title": "Held", "board": ["RB#T"], "facing": "right",
    "palette": ["GoRight", "Do"], "slots": {"palette": 8, "execution": 4, "function": 4, "ifTrue": 4, "ifFalse": 4},
    "minNoOfSteps": 3, "bridges": [{"at": [1, 0], "randomTimeDelayMin": 500, "randomTimeDelayMax": 600}]})");
  // The bridge's delay is at least 500, far beyond the 3 second limit, so the run is cut off
  // whichever delay is drawn.
  const Result r = Run("run " + held + " --program 'main: right right do' --max-seconds 3");
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_EQ(r.last()["result"], "unfinished");
  EXPECT_EQ(r.last()["event"], nullptr);
  EXPECT_EQ(r.last()["gameSeconds"], 3.0);
  EXPECT_EQ(r.out.find("Preparation"), std::string::npos) << "without --trace only the outcome is printed";
}

// Bad arguments, programs, level files and level names all end with status 2 and a message on
// standard error that names the cause.
TEST_F(Cli, UsageAndDataErrorsExitTwoWithAMessage) {
  const std::string level = Write("Level01.json", kLevel);
  // The board has floor and a treasure but no R, so the text is valid JSON yet not a playable
  // level. The message must name the file.
  const std::string noRobot = Write("NoRobot.json", R"({"scene": "Level02", "title": "No robot", "board": ["##T"], "facing": "up",
    "palette": ["GoUp"], "slots": {"palette": 8, "execution": 4, "function": 4, "ifTrue": 4, "ifFalse": 4},
    "minNoOfSteps": 1})");
  struct Case {
    std::string args;
    std::string message;
  };
  // Each case pairs a command line with a fragment of its message. For kLevel, 'jump' is no tile
  // at all, 'up' is a known tile missing from the palette, and five tiles overflow the 4 execution
  // slots.
  const Case cases[] = {
      {"run " + level, "--program is required"},
      {"run " + level + " --program 'main: right' --tempo 4", "--tempo"},
      {"run " + level + " --program 'main: right' --max-seconds -1", "--max-seconds"},
      {"run " + level + " --program 'main: jump'", "unknown tile 'jump'"},
      {"run " + level + " --program 'main: up'", "palette offers no GoUp tile"},
      {"run " + level + " --program 'main: right right right right right'", "the panel is full (4 slots)"},
      {"run " + noRobot + " --program 'main: up'", "NoRobot.json"},
      {"run " + (dir_ / "missing.json").string() + " --program 'main: up'", "missing.json"},
      {"run Level42 --program 'main: up'", "unknown level Level42"},
      {"walk", "walk"},
#ifndef ROBOT_DESKTOP_GAME
      {"", "subcommand"},
#endif
  };
  for (const Case& c : cases) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\nstderr: " << r.err;
  }
}

#ifdef ROBOT_DESKTOP_GAME
// Unsetting these variables takes away the display settings the game would inherit from a desktop
// session. ROBOT_DATA_DIR points its data at the scratch directory.
TEST_F(Cli, WithoutASubcommandTheGameStartsAndWithoutADisplaySaysSo) {
  const Result r = Run("", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ROBOT_DATA_DIR=" + dir_.string());
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("needs a graphical desktop"), std::string::npos) << r.err;
}
#endif

TEST_F(Cli, ALevelFileLargerThanOneMebibyteIsRefused) {
  // The title alone has 1,048,576 + 16 = 1,048,592 letters, so the file passes one mebibyte before
  // the rest of the JSON is counted.
  const std::string big = Write("Level03.json", std::string(R"({"scene": "Level03", "title": ")") +
                                                    std::string((1 << 20) + 16, 'a') + "\"}");
  const Result r = Run("run " + big + " --program 'main: up'");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("Level03.json"), std::string::npos) << r.err;
}

// Plays built-in levels by name instead of by file. Each program belongs to one board, so changing
// a board here may call for a new program.
TEST_F(Cli, EveryShippedLevelIsWonByItsSolutionWithThreeStars) {
  struct Solution {
    const char* level;
    const char* program;
    const char* event;
  };
  const Solution solutions[] = {
      {"Level00", "main: right do", "Win"},
      {"Level01", "main: right right do", "Win"},
      {"Level02", "main: down down do", "Win"},
      {"Level03", "main: right right down down do", "Win"},
      {"Level04", "main: left left up do", "Win"},
      {"Level05", "main: right do down do", "Win"},
      {"Level06", "main: right right down do do", "Win"},
      {"Level07", "main: right down right down do", "Win"},
      {"Level08", "main: right do right do down do", "Win"},
      {"Level09", "main: right right do down down left do", "WinMap"},  // the first map's last level
  };
  for (const Solution& s : solutions) {
    const Result r = Run(std::string("run ") + s.level + " --program '" + s.program + "'");
    EXPECT_EQ(r.status, 0) << s.level << "\n" << r.err;
    const nlohmann::json j = r.last();
    EXPECT_EQ(j["result"], "won") << s.level;
    EXPECT_EQ(j["event"], s.event) << s.level;
    EXPECT_EQ(j["stars"], 3) << s.level;
    // The two treasure figures are compared with each other, so the table needs no total per
    // level.
    EXPECT_EQ(j["treasures"][0], j["treasures"][1]) << s.level;
  }
}

// Help and version go to standard output with status 0, unlike usage errors, which use standard
// error and status 2.
TEST_F(Cli, HelpAndVersionExplainTheTool) {
  const Result help = Run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("run"), std::string::npos);
  EXPECT_NE(help.out.find("progress"), std::string::npos);
  const Result runHelp = Run("run --help");
  EXPECT_EQ(runHelp.status, 0);
  for (const char* option : {"--program", "--seed", "--order-seed", "--tempo", "--trace", "--max-seconds", "--data"})
    EXPECT_NE(runHelp.out.find(option), std::string::npos) << option;
  const Result version = Run("--version");
  EXPECT_EQ(version.status, 0);
  // rfind from position 0 can match only at the very start, so this tests the prefix and leaves
  // the version number open.
  EXPECT_EQ(version.out.rfind("robot-puzzle ", 0), 0u) << version.out;
}

}  // namespace

// ---- solve and check ----

TEST_F(Cli, CheckProvesEveryShippedLevel) {
  // Without arguments check covers the shipped levels. The expected text fixes 3 maps and 30
  // levels, so adding or removing one means changing these lines.
  const Result r = Run("check");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("ok    maps: 3 maps, every level present\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("ok    Level23  minNoOfSteps  1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("30 levels checked: 30 ok, 0 failed\n"), std::string::npos) << r.out;
}

TEST_F(Cli, CheckFailsAWrongMinimumAndSaysWhy) {
  std::string text = kLevel;
  // The replaced text is 17 characters long. Only the declared minimum changes; the board is still
  // won by two tiles, right and do.
  text.replace(text.find("\"minNoOfSteps\": 2"), 17, "\"minNoOfSteps\": 3");
  const std::string wrong = Write("Level01.json", text);
  // A file path and a built-in name can share one call. The failure of the first sets status 1 but
  // does not keep Level00 from being checked.
  const Result r = Run("check " + wrong + " Level00");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("FAIL  Level01"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(": minNoOfSteps is 3, the shortest winning program has 2 main tiles: main: right do\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("ok    Level00"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("2 levels checked: 1 ok, 1 failed\n"), std::string::npos) << r.out;

  // Here a missing file is a failed check with status 1, whereas run answers it with 2.
  const Result missing = Run("check " + (dir_ / "Level05.json").string());
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("FAIL  "), std::string::npos) << missing.out;
}

TEST_F(Cli, SolvePrintsTheShortestProgramConfirmedThroughTheScene) {
  const Result r = Run("solve Level23");
  ASSERT_EQ(r.status, 0) << r.err;
  // The first output line is the whole program. Its function calls itself, so a single main tile
  // repeats right and do.
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "main: fn; fn: right do fn");
  EXPECT_NE(r.out.find("1 tile in the main panel (minNoOfSteps 1)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("confirmed through the real scene: won with 3 stars in 1 play\n"), std::string::npos) << r.out;

  // The program must win however the bridges fall, so it is confirmed in 32 plays where Level23
  // takes one.
  const Result bridges = Run("solve Level25");
  ASSERT_EQ(bridges.status, 0) << bridges.err;
  EXPECT_NE(bridges.out.find("in 32 plays (bridges falling either way)"), std::string::npos) << bridges.out;
}

TEST_F(Cli, SolveSaysWhenNothingWinsOrTheLevelIsUnknown) {
  std::string text = kLevel;
  // R#T.# becomes R.T.#, which puts a hole right beside the robot, and a board of one row offers
  // no way round it.
  text.replace(text.find("R#T.#"), 5, "R.T.#");
  const Result none = Run("solve " + Write("Level01.json", text));
  // Finding no winning program is a result, with status 1; an unknown level is a usage error, with
  // status 2.
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("Level01: no program wins this level for every way its bridges fall"), std::string::npos)
      << none.err;
  const Result unknown = Run("solve Level99");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("Level99: no such level"), std::string::npos) << unknown.err;
}
