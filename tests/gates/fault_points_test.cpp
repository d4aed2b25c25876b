// Every file operation the save store makes fails in turn, once and for good: afterwards the file
// holds the old content or the new, nothing else is left in the folder, a damaged file's bytes are
// never lost, a save reported as done is on disk, and the next save after the fault clears succeeds.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/services/atomic_write.h"
#include "engine/services/damaged_copies.h"
#include "engine/services/file_save_store.h"
#include "fault_point_file_system.h"
#include "gate_support.h"
#include "save_results.h"

namespace gates {
namespace {

using engine::FileSaveStore;
using Snapshot = std::map<std::string, std::string>;  // name -> content

// Keyed by name and compared by value, so a snapshot taken before the fault can be held against
// one taken after it.
Snapshot Snap(const TempDir& dir) {
  Snapshot files;
  for (const std::string& name : dir.Names()) files[name] = ReadText(dir.File(name));
  return files;
}

// An absent file gives nullopt, which differs from an empty one. On a first start the old content
// is therefore nullopt, and finding no file afterwards counts as the old state.
std::optional<std::string> Find(const Snapshot& files, const std::string& name) {
  const auto it = files.find(name);
  return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
}

// The name is ignored on purpose: a damaged file's bytes may stay where they were or move to any
// copy number.
bool HoldsContent(const Snapshot& files, const std::string& content) {
  for (const auto& [name, bytes] : files)
    if (bytes == content) return true;
  return false;
}

// What may stay in the folder: the file and its damaged copies; a temporary file never.
std::string Stray(const Snapshot& files) {
  const std::string copyPrefix = std::string(FileSaveStore::kFileName) + ".damaged-";
  for (const auto& [name, bytes] : files) {
    // rfind from position 0 is a starts-with test, and after the prefix only digits may follow:
    // "damaged-12" passes as a copy, while "damaged-1.tmp" is returned as stray.
    const bool copy = name.rfind(copyPrefix, 0) == 0 && name.find_first_not_of("0123456789", copyPrefix.size()) ==
                                                            std::string::npos;
    if (name != FileSaveStore::kFileName && !copy) return name;
  }
  return {};
}

// Cut off inside a key, so it cannot parse as JSON. RunOnce also recognises the damaged start by
// this exact text.
constexpr const char* kDamaged = "{\"SessionNo\": 7, \"NoOfStarsPerLev";

// prepare gets an emptied folder and runs before the fault file system exists, so its own file
// operations are neither counted nor failed.
struct Start {
  const char* name;
  std::function<void(const TempDir&)> prepare;
};

const Start kStarts[] = {
    {"first start", [](const TempDir&) {}},
    {"over an earlier save",
     [](const TempDir& dir) {
       FileSaveStore store(dir.File(FileSaveStore::kFileName));
       // Round 1 here, 2 under the fault and 3 after it: the three contents differ, so a
       // comparison tells which save is on disk.
       SaveResults(store, 1);
       store.Save();
     }},
    {"a damaged file, a killed write's leftover and three damaged copies",
     [](const TempDir& dir) {
       const std::string path = dir.File(FileSaveStore::kFileName);
       WriteText(path, kDamaged);
       WriteText(engine::TemporaryPathFor(path), "{\"SessionNo\": 8, \"No");
       // Every copy number is taken, so room for one more must come from the oldest, number 1.
       // Each copy has its own text, so a swapped or overwritten one shows.
       for (unsigned long n = 1; n <= engine::kMaxDamagedCopies; ++n)
         WriteText(engine::DamagedCopyPath(path, n), "copy " + std::to_string(n));
     }},
};

// Shared by all runs of the test. One run can raise several counters, or the same one more than
// once.
struct Tally {
  int runs = 0, torn = 0, lost = 0, leftBehind = 0, misreported = 0, unrecovered = 0;
};

// One run from start with fault (none: the clean run, whose calls and file are returned).
void RunOnce(const TempDir& dir, const Start& start, std::optional<FaultPointFileSystem::Fault> fault,
         const std::string& faultlessFile, Tally& tally, std::vector<Operation>* calls, std::string* cleanFile) {
  const std::string path = dir.File(FileSaveStore::kFileName);
  dir.Clear();
  start.prepare(dir);
  const Snapshot before = Snap(dir);
  const std::optional<std::string> oldFile = Find(before, FileSaveStore::kFileName);

  engine::ScopedLogCapture log;
  FaultPointFileSystem fs(fault);
  // Held in an optional so that the recovery below can replace it. fs is declared first and so
  // outlives the store that uses it.
  std::optional<FileSaveStore> store(std::in_place, path, fs);
  SaveResults(*store, 2);
  const bool saved = store->Save();
  const Snapshot after = Snap(dir);
  const std::optional<std::string> file = Find(after, FileSaveStore::kFileName);
  // Taken before the recovery saves, so only the calls up to the end of the first Save() become
  // fault points.
  if (calls) *calls = fs.calls();
  if (cleanFile) *cleanFile = file.value_or("");
  // The clean run has no reference yet and serves as its own.
  const std::string newFile = fault ? faultlessFile : file.value_or("");

  ++tally.runs;
  // A missing file is torn too, unless there was none at the start.
  if (file != oldFile && file != newFile) {
    ++tally.torn;
    ADD_FAILURE() << "the file holds neither the old nor the new content:\n" << file.value_or("(none)");
  }
  if (oldFile && *oldFile == kDamaged && !HoldsContent(after, kDamaged)) {
    ++tally.lost;
    ADD_FAILURE() << "the damaged file's bytes are gone";
  }
  // Starts at 2 because copy 1 is the one that may be given up.
  for (unsigned long n = 2; n <= engine::kMaxDamagedCopies; ++n) {
    const std::string copy = "save-store.json.damaged-" + std::to_string(n);
    if (before.count(copy) && Find(after, copy) != Find(before, copy)) {
      ++tally.lost;
      ADD_FAILURE() << copy << " was lost, though it is not the oldest copy";
    }
  }
  if (const std::string stray = Stray(after); !stray.empty()) {
    ++tally.leftBehind;
    ADD_FAILURE() << stray << " was left behind";
  }
  if (saved && file != newFile) {
    ++tally.misreported;
    ADD_FAILURE() << "Save() reported success, but the new content is not on disk";
  }
  if (!saved && log.Errors().empty()) {
    ++tally.misreported;
    ADD_FAILURE() << "a failed save wrote no error line";
  }

  // The fault clears; the game goes on saving. A store that could not keep a damaged file aside
  // leaves it alone for the rest of its run, so then the next start must manage.
  fs.Heal();
  SaveResults(*store, 3);
  if (!store->Save()) {
    EXPECT_EQ(file, oldFile) << "a store that refuses to write must have left the file alone";
    store.reset();
    store.emplace(path, fs);
    // Round 3 lived only in the store just dropped, so the new one must be given it again.
    SaveResults(*store, 3);
    if (!store->Save()) {
      ++tally.unrecovered;
      ADD_FAILURE() << "no save succeeds after the fault cleared";
    }
  }
  {
    FileSaveStore reread(path);
    // CheckResults accepts any round from 3 upwards; the second condition pins it to exactly 3.
    if (const std::string wrong = CheckResults(reread, 3); !wrong.empty() || reread.LoadInt(kRoundKey, 0) != 3) {
      ++tally.unrecovered;
      ADD_FAILURE() << "after the fault cleared the file does not hold the next save: " << wrong;
    }
  }
  // Checked again because the recovery save has by now replaced the file itself.
  if (oldFile && *oldFile == kDamaged && !HoldsContent(Snap(dir), kDamaged)) {
    ++tally.lost;
    ADD_FAILURE() << "the damaged file's bytes are gone after the recovery";
  }
  if (const std::string stray = Stray(Snap(dir)); !stray.empty()) {
    ++tally.leftBehind;
    ADD_FAILURE() << stray << " was left behind after the recovery";
  }
}

TEST(FaultPoints, EverySaveStoreFileOperationFailsOnceAndForGood) {
  TempDir dir;
  Tally tally;
  int operations = 0;
  for (const Start& start : kStarts) {
    SCOPED_TRACE(start.name);
    std::vector<Operation> calls;
    std::string newFile;
    // The clean run comes first: its calls number the fault points, and its file is the new
    // content the faulty runs are measured against.
    RunOnce(dir, start, std::nullopt, "", tally, &calls, &newFile);
    ASSERT_FALSE(newFile.empty());
    operations += static_cast<int>(calls.size());
    // With 10 calls in the clean run, a situation takes 1 + 2 * 10 = 21 runs.
    for (std::size_t call = 0; call < calls.size(); ++call) {
      for (const bool forGood : {false, true}) {
        SCOPED_TRACE(std::string("call ") + std::to_string(call) + " (" + OperationName(calls[call]) + ") fails " +
                     (forGood ? "for good" : "once"));
        RunOnce(dir, start, FaultPointFileSystem::Fault{call, forGood}, newFile, tally, nullptr, nullptr);
      }
    }
  }
  // Printed before the final check, so the figure also appears when that check fails.
  PrintFigure("save store fault points: " + std::to_string(operations) + " file operations in " +
              std::to_string(std::size(kStarts)) + " situations, each failing once and for good: " +
              std::to_string(tally.runs) + " runs, " + std::to_string(tally.torn) + " torn, " +
              std::to_string(tally.lost) + " lost, " + std::to_string(tally.leftBehind) + " left behind, " +
              std::to_string(tally.misreported) + " misreported, " + std::to_string(tally.unrecovered) +
              " not recovered");
  EXPECT_EQ(tally.torn + tally.lost + tally.leftBehind + tally.misreported + tally.unrecovered, 0);
}

}  // namespace
}  // namespace gates
