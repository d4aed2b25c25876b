// Fails each step of saving in turn and checks what is left on disk: the old content or the new,
// never neither, and a failed save is reported, not passed off as success.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "engine/core/log.h"
#include "engine/services/file_save_store.h"
#include "faulty_file_system.h"
#include "test_support.h"

namespace engine {
namespace {

using testing::FaultyFileSystem;
using testing::ReadText;
using testing::Step;
using testing::TempDir;
using testing::WriteText;

nlohmann::json ReadJson(const std::string& path) { return nlohmann::json::parse(ReadText(path)); }

// The damaged copies kept beside path, whatever they are called: name -> content.
std::map<std::string, std::string> DamagedCopies(const std::string& path) {
  const std::filesystem::path file(path);
  const std::string prefix = file.filename().string() + ".damaged";
  std::map<std::string, std::string> copies;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0) copies[name] = ReadText(entry.path().string());
  }
  return copies;
}

std::multiset<std::string> Contents(const std::map<std::string, std::string>& copies) {
  std::multiset<std::string> out;
  for (const auto& [name, content] : copies) out.insert(content);
  return out;
}

// A value nested depth levels deep: {"Deep": [[[...]]], "SessionNo": 4}.
std::string Nested(std::size_t depth) {
  return "{\"Deep\": " + std::string(depth, '[') + std::string(depth, ']') + ", \"SessionNo\": 4}";
}

class SaveStoreFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    FileSaveStore store(path_);
    ASSERT_TRUE(store.SaveInt("SessionNo", 1));
    ASSERT_TRUE(store.SaveIntArray("NoOfStarsPerLevelArray", {3, 2, 0}));
    ASSERT_TRUE(store.Save());
    old_ = ReadText(path_);
  }

  void RemoveDamagedCopies() {
    for (const auto& [name, content] : DamagedCopies(path_)) std::filesystem::remove(dir_.File(name));
  }

  TempDir dir_;
  const std::string path_ = dir_.File("save-store.json");
  std::string old_;
};

TEST_F(SaveStoreFaults, EachFailingStepLeavesTheOldOrTheNewFileAndReportsFailure) {
  struct Case {
    Step step;
    const char* name;
    int sessionOnDisk;  // 1 = the old file, 2 = the new one
  };
  const Case cases[] = {
      {Step::Open, "open", 1},     {Step::Write, "write", 1},   {Step::Sync, "fsync", 1},
      {Step::Close, "close", 1},   {Step::Rename, "rename", 1}, {Step::SyncFolder, "fsync folder", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(path_, old_);
    FaultyFileSystem fs({c.step});
    FileSaveStore store(path_, fs);
    ScopedLogCapture log;

    store.SaveInt("SessionNo", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.SaveInt("SessionNo", 2)) << "the store knows its last write failed";

    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(path_), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find(c.name), std::string::npos) << log.Errors()[0];
    const nlohmann::json onDisk = ReadJson(path_);  // throws, failing the test, if the file is torn
    EXPECT_EQ(onDisk["SessionNo"], c.sessionOnDisk);
    EXPECT_EQ(onDisk["NoOfStarsPerLevelArray"], nlohmann::json({3, 2, 0}));
    EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp"));
    // The game goes on with the new value, and the next flush writes it once the disk recovers.
    EXPECT_EQ(store.LoadInt("SessionNo", 0), 2);
    fs.Heal();
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(ReadJson(path_)["SessionNo"], 2);
  }
}

TEST_F(SaveStoreFaults, DamagedFileIsKeptAsideReportedOnceAndTheStoreWorksOnDefaults) {
  const std::string damaged[] = {
      "{\"SessionNo\": 4, \"NoOfStars",  // cut off mid-write
      "",
      "[1, 2, 3]",
      "null",
      std::string("\x00\xff garbage", 10),
  };
  for (const std::string& content : damaged) {
    SCOPED_TRACE(content);
    WriteText(path_, content);
    RemoveDamagedCopies();
    ScopedLogCapture log;

    FileSaveStore store(path_);

    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(path_), std::string::npos) << log.Errors()[0];
    EXPECT_EQ(Contents(DamagedCopies(path_)), std::multiset<std::string>{content});
    EXPECT_EQ(store.LoadInt("SessionNo", 0), 0);
    EXPECT_FALSE(store.HasKey("NoOfStarsPerLevelArray"));

    log.Clear();
    EXPECT_TRUE(store.SaveInt("SessionNo", 1));
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(ReadJson(path_)["SessionNo"], 1);
    EXPECT_EQ(Contents(DamagedCopies(path_)), std::multiset<std::string>{content});
    EXPECT_TRUE(log.lines().empty());
  }
}

TEST_F(SaveStoreFaults, UnreadableFileIsMovedAsideWithItsBytes) {
  FaultyFileSystem fs({Step::Read});
  ScopedLogCapture log;
  FileSaveStore store(path_, fs);

  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find(path_), std::string::npos);
  EXPECT_EQ(Contents(DamagedCopies(path_)), std::multiset<std::string>{old_});
  EXPECT_EQ(store.LoadInt("SessionNo", 0), 0);
  EXPECT_TRUE(store.SaveBool("MusicSoundIsOff", true));
  EXPECT_TRUE(store.Save());
  EXPECT_TRUE(ReadJson(path_)["MusicSoundIsOff"]);
}

// If the damaged file cannot be kept aside, it is the only copy of the child's progress: leave it be.
TEST_F(SaveStoreFaults, DamagedFileThatCannotBeKeptIsNeverOverwritten) {
  struct Case {
    const char* name;
    std::string content;
    std::set<Step> failing;
  };
  const Case cases[] = {
      {"unparsable, copy cannot be written", "{broken", {Step::Open}},
      {"unreadable, cannot be moved", "", {Step::Read, Step::Rename}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string content = c.content.empty() ? old_ : c.content;
    WriteText(path_, content);
    RemoveDamagedCopies();
    FaultyFileSystem fs(c.failing);
    ScopedLogCapture log;

    FileSaveStore store(path_, fs);
    EXPECT_EQ(log.Errors().size(), 1u);
    fs.Heal();
    store.SaveInt("SessionNo", 9);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Errors().size(), 2u);

    EXPECT_EQ(ReadText(path_), content);
    EXPECT_EQ(store.LoadInt("SessionNo", 0), 9);  // the run itself goes on from memory
  }
}

// A file nested deeper than any save needs is damage: the rewrite of the first save would recurse
// through every level (a stack overflow on every later start) and grow with the square of the depth.
TEST_F(SaveStoreFaults, DeeplyNestedFileIsTreatedAsDamaged) {
  for (const std::size_t depth : {std::size_t{1000}, std::size_t{200000}}) {
    SCOPED_TRACE(depth);
    const std::string content = Nested(depth);
    WriteText(path_, content);
    RemoveDamagedCopies();
    ScopedLogCapture log;

    FileSaveStore store(path_);

    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("nested"), std::string::npos) << log.Errors()[0];
    EXPECT_EQ(Contents(DamagedCopies(path_)), std::multiset<std::string>{content});
    EXPECT_EQ(store.LoadInt("SessionNo", 0), 0);
    store.SaveInt("SessionNo", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_LT(ReadText(path_).size(), 100u);
  }
  // A NUL byte: the JSON reader alone would take "null" or the record before it for the file.
  {
    const std::string content("{\"SessionNo\": 9}\0junk", 21);
    WriteText(path_, content);
    RemoveDamagedCopies();
    ScopedLogCapture log;
    FileSaveStore store(path_);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("NUL byte at byte 16"), std::string::npos) << log.Errors()[0];
    EXPECT_EQ(Contents(DamagedCopies(path_)), std::multiset<std::string>{content});
    EXPECT_EQ(store.LoadInt("SessionNo", 0), 0);
  }
  // What a later version might reasonably nest still loads.
  WriteText(path_, Nested(32));
  ScopedLogCapture log;
  FileSaveStore store(path_);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(store.LoadInt("SessionNo", 0), 4);
}

// Each damage keeps its own copy, so a second one never destroys the only copy of the first; only
// the newest few are kept, the oldest going first.
TEST_F(SaveStoreFaults, EachDamagedFileIsKeptUnderItsOwnNameOnlyTheNewestFew) {
  std::vector<std::string> damaged;
  for (int i = 1; i <= 5; ++i) {
    damaged.push_back("{\"SessionNo\": " + std::to_string(i) + ", broken");
    WriteText(path_, damaged.back());
    ScopedLogCapture log;
    FileSaveStore store(path_);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(DamagedCopies(path_).size(), static_cast<std::size_t>(std::min(i, 3)));
    // The error line names the copy it made.
    bool named = false;
    for (const auto& [name, content] : DamagedCopies(path_))
      named = named || (content == damaged.back() && log.Errors()[0].find(name) != std::string::npos);
    EXPECT_TRUE(named) << log.Errors()[0];
  }
  EXPECT_EQ(Contents(DamagedCopies(path_)), (std::multiset<std::string>{damaged[2], damaged[3], damaged[4]}));
}

// Nothing the game writes comes near 1 MiB; a larger file is damage and is never read whole.
TEST_F(SaveStoreFaults, FileOverOneMebibyteIsRefusedAsDamaged) {
  const std::size_t limit = std::size_t{1} << 20;
  auto withPadding = [](std::size_t size) {
    const std::string head = "{\"SessionNo\": 4, \"Pad\": \"";
    const std::string tail = "\"}";
    return head + std::string(size - head.size() - tail.size(), 'x') + tail;
  };
  {
    WriteText(path_, withPadding(limit));
    ScopedLogCapture log;
    FileSaveStore store(path_);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(store.LoadInt("SessionNo", 0), 4);
  }
  const std::string tooLarge = withPadding(limit + 1);
  WriteText(path_, tooLarge);
  ScopedLogCapture log;
  FileSaveStore store(path_);

  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("1 MiB"), std::string::npos) << log.Errors()[0];
  EXPECT_EQ(Contents(DamagedCopies(path_)), std::multiset<std::string>{tooLarge});
  EXPECT_EQ(store.LoadInt("SessionNo", 0), 0);
  store.SaveInt("SessionNo", 1);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(ReadJson(path_)["SessionNo"], 1);
}

// A kill between writing the temporary file and renaming it leaves the temporary file behind.
TEST_F(SaveStoreFaults, LeftoverTemporaryFileIsRemovedWhenTheStoreOpens) {
  const std::string temp = path_ + ".tmp";
  WriteText(temp, "{\"SessionNo\": 2, \"NoOfStarsPer");
  ScopedLogCapture log;
  FileSaveStore store(path_);
  EXPECT_FALSE(std::filesystem::exists(temp));
  EXPECT_EQ(store.LoadInt("SessionNo", 0), 1);  // the real file is the one that counts
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace engine
