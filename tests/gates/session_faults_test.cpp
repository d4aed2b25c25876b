// The session file (the tutorial step) under the same faults as the save store: every file
// operation of a step's read and write fails in turn, once and for good; the file then holds the
// old step or the new one (or, when it could not be read, it is kept aside and the tutorial starts
// afresh), nothing else is left, and once the fault clears the next step is kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/services/files.h"
#include "fault_point_file_system.h"
#include "gate_support.h"
#include "replaced_file_system.h"
#include "tutorial/player_session.h"

namespace gates {
namespace {

constexpr const char* kSessionFileName = "player-session.json";

// The session file's text for a step, as the game writes it.
std::string StepFile(int step) { return "{\n  \"TutorialStep\": " + std::to_string(step) + "\n}"; }

// The step in a session file's text; 0 for anything else.
int StepIn(const std::optional<std::string>& text) {
  if (!text) return 0;
  const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  return j.is_object() && j.contains("TutorialStep") && j["TutorialStep"].is_number_integer()
             ? j["TutorialStep"].get<int>()
             : 0;
}

// What moves the tutorial a step on, and what it then holds.
struct Subject {
  const char* name;
  std::function<void()> forget;  // a new start of the app: nothing cached
  std::function<void()> step;
  std::function<int(const std::string& path)> reached;  // the step the running game holds
};

const Subject kSubjects[] = {
    // What the session file stands on: read it whole, write it whole.
    {"engine::Files", [] {},
     [] {
       const std::string path = engine::Files::PathCombine(engine::Files::PersistentDataPath(), kSessionFileName);
       engine::Files::WriteAllText(path, StepFile(StepIn(engine::Files::ReadAllText(path)) + 1));
     },
     [](const std::string& path) { return StepIn(engine::Files::ReadAllText(path)); }},
    // The game's own reader and writer of the file, as a tutorial step's end calls it.
    {"PlayerSession", [] { game::PlayerSession::ForgetCachedSession(); },
     [] { game::PlayerSession::IncrementTutorialStep(); },
     [](const std::string&) { return game::PlayerSession::GetTutorialStep(); }},
};

std::optional<std::string> FileIn(const TempDir& dir, const std::string& name) {
  if (!dir.Names().count(name)) return std::nullopt;
  return ReadText(dir.File(name));
}

// Anything but the file and its damaged copies.
std::string Stray(const TempDir& dir) {
  const std::string copyPrefix = std::string(kSessionFileName) + ".damaged-";
  for (const std::string& entry : dir.Names()) {
    const bool copy = entry.rfind(copyPrefix, 0) == 0 &&
                      entry.find_first_not_of("0123456789", copyPrefix.size()) == std::string::npos;
    if (entry != kSessionFileName && !copy) return entry;
  }
  return {};
}

bool ACopyHolds(const TempDir& dir, const std::string& content) {
  for (const std::string& entry : dir.Names())
    if (entry != kSessionFileName && ReadText(dir.File(entry)) == content) return true;
  return false;
}

struct Start {
  const char* name;
  std::optional<std::string> file;  // the session file before the run
  int oldStep;                      // the step the child had reached
};

const std::string kOverLarge = "{\"TutorialStep\": 4, \"Pad\": \"" + std::string(std::size_t{1} << 20, 'x') + "\"}";

const Start kStarts[] = {
    {"first start", std::nullopt, 0},
    {"over an earlier step", StepFile(2), 2},
    {"an over-large file", kOverLarge, 0},
};

struct Tally {
  int runs = 0, neither = 0, lost = 0, leftBehind = 0, unreported = 0, unrecovered = 0;
};

class SessionFaults : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv(engine::Files::kDataDirVariable, dir_.path().c_str(), 1); }
  void TearDown() override { ::unsetenv(engine::Files::kDataDirVariable); }

  // One start of the game that moves the tutorial a step on, with fault (none: the clean run).
  void RunOnce(const Subject& subject, const Start& start, std::optional<FaultPointFileSystem::Fault> fault,
               std::vector<Operation>* calls) {
    const std::string path = dir_.File(kSessionFileName);
    dir_.Clear();
    if (start.file) WriteText(path, *start.file);
    subject.forget();
    const std::string newFile = StepFile(start.oldStep + 1);

    engine::ScopedLogCapture log;
    FaultPointFileSystem fs(fault, UnreplacedFileSystem());
    {
      ScopedFileSystem replaced(fs);
      subject.step();
    }
    if (calls) *calls = fs.calls();
    ++tally_.runs;
    const std::optional<std::string> file = FileIn(dir_, kSessionFileName);
    // A file that could not be read or was too large is kept aside; the tutorial then starts afresh.
    const bool keptAside = start.file && ACopyHolds(dir_, *start.file);
    const bool fresh = keptAside && (!file || file == StepFile(1));
    if (file != start.file && file != newFile && !fresh) {
      ++tally_.neither;
      ADD_FAILURE() << "the session file holds neither the old step nor the new one: "
                    << file.value_or("(none)").substr(0, 80);
    }
    if (start.file && file != start.file && !keptAside && file != newFile) {
      ++tally_.lost;
      ADD_FAILURE() << "the old session file is gone";
    }
    if (const std::string stray = Stray(dir_); !stray.empty()) {
      ++tally_.leftBehind;
      ADD_FAILURE() << stray << " was left behind";
    }
    if (file != newFile && log.Errors().empty()) {
      ++tally_.unreported;
      ADD_FAILURE() << "the step was not written, and no error line says so";
    }

    // The fault clears; the tutorial moves on once more, and that step is what the next start reads.
    const int reached = subject.reached(path);
    subject.step();
    subject.forget();
    if (const int now = subject.reached(path); now != reached + 1) {
      ++tally_.unrecovered;
      ADD_FAILURE() << "after the fault cleared the next step was not kept: step " << now << ", not " << reached + 1;
    }
  }

  TempDir dir_;
  Tally tally_;
};

TEST_F(SessionFaults, EverySessionFileOperationFailsOnceAndForGood) {
  for (const Subject& subject : kSubjects) {
    SCOPED_TRACE(subject.name);
    tally_ = {};
    int operations = 0;
    for (const Start& start : kStarts) {
      SCOPED_TRACE(start.name);
      std::vector<Operation> calls;
      RunOnce(subject, start, std::nullopt, &calls);
      operations += static_cast<int>(calls.size());
      for (std::size_t call = 0; call < calls.size(); ++call) {
        for (const bool forGood : {false, true}) {
          SCOPED_TRACE(std::string("call ") + std::to_string(call) + " (" + OperationName(calls[call]) + ") fails " +
                       (forGood ? "for good" : "once"));
          RunOnce(subject, start, FaultPointFileSystem::Fault{call, forGood}, nullptr);
        }
      }
    }
    PrintFigure(std::string("session file fault points (") + subject.name + "): " + std::to_string(operations) +
                " file operations in " + std::to_string(std::size(kStarts)) +
                " situations, each failing once and for good: " + std::to_string(tally_.runs) + " runs, " +
                std::to_string(tally_.neither) + " neither old nor new, " + std::to_string(tally_.lost) + " lost, " +
                std::to_string(tally_.leftBehind) + " left behind, " + std::to_string(tally_.unreported) +
                " unreported, " + std::to_string(tally_.unrecovered) + " not recovered");
  }
}

// A file that cannot be read is kept aside like one that is too large, so the next write (the
// session file is rewritten whole) does not destroy what may be the child's only copy.
TEST(FilesUnderFaults, AnUnreadableFileIsKeptAsideWithItsBytes) {
  TempDir dir;
  const std::string path = dir.File(kSessionFileName);
  WriteText(path, StepFile(5));
  FaultPointFileSystem fs(FaultPointFileSystem::Fault{0, false}, UnreplacedFileSystem());
  engine::ScopedLogCapture log;
  {
    ScopedFileSystem replaced(fs);
    EXPECT_EQ(engine::Files::ReadAllText(path), std::nullopt);
  }
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find(path + ".damaged-1"), std::string::npos) << log.Errors()[0];
  EXPECT_EQ(ReadText(path + ".damaged-1"), StepFile(5));
  EXPECT_TRUE(engine::Files::WriteAllText(path, StepFile(1)));
  EXPECT_EQ(ReadText(path + ".damaged-1"), StepFile(5));
}

}  // namespace
}  // namespace gates
