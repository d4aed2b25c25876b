// Fails each step of saving in turn and checks what is left on disk: the old content or the new,
// never neither, and a failed save is reported, not passed off as success.
#include <gtest/gtest.h>

#include <cerrno>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/log.h"
#include "engine/services/file_save_store.h"
#include "test_support.h"

namespace engine {
namespace {

using testing::ReadText;
using testing::TempDir;
using testing::WriteText;

enum class Step { Read, Open, Write, Sync, Close, Rename, SyncFolder };

// The real file system with chosen steps failing with an I/O error. A failing write first writes
// half of what it was given, as a full disk does.
class FaultyFileSystem final : public FileSystem {
 public:
  explicit FaultyFileSystem(std::set<Step> failing = {}) : failing_(std::move(failing)) {}
  void Heal() { failing_.clear(); }

  ReadResult ReadAll(const std::string& path, std::string& out) override {
    if (Fails(Step::Read)) return ReadResult::Failed;
    return real_.ReadAll(path, out);
  }
  int OpenForWrite(const std::string& path) override { return Fails(Step::Open) ? -1 : real_.OpenForWrite(path); }
  ssize_t Write(int fd, const char* data, std::size_t size) override {
    if (failing_.count(Step::Write) && size > 1 && !wroteHalf_) {
      wroteHalf_ = true;
      return real_.Write(fd, data, size / 2);
    }
    return Fails(Step::Write) ? -1 : real_.Write(fd, data, size);
  }
  bool Sync(int fd) override { return !Fails(Step::Sync) && real_.Sync(fd); }
  bool Close(int fd) override {
    const bool closed = real_.Close(fd);  // the descriptor is gone either way, as with close(2)
    return !Fails(Step::Close) && closed;
  }
  bool Rename(const std::string& from, const std::string& to) override {
    return !Fails(Step::Rename) && real_.Rename(from, to);
  }
  bool SyncFolder(const std::string& folder) override { return !Fails(Step::SyncFolder) && real_.SyncFolder(folder); }
  bool Remove(const std::string& path) override { return real_.Remove(path); }

 private:
  bool Fails(Step step) {
    if (!failing_.count(step)) return false;
    errno = EIO;
    return true;
  }

  FileSystem& real_ = RealFileSystem();
  std::set<Step> failing_;
  bool wroteHalf_ = false;
};

nlohmann::json ReadJson(const std::string& path) { return nlohmann::json::parse(ReadText(path)); }

class SaveStoreFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    FileSaveStore store(path_);
    ASSERT_TRUE(store.SaveInt("SessionNo", 1));
    ASSERT_TRUE(store.SaveIntArray("NoOfStarsPerLevelArray", {3, 2, 0}));
    old_ = ReadText(path_);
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

    EXPECT_FALSE(store.SaveInt("SessionNo", 2));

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
    std::filesystem::remove(FileSaveStore::DamagedCopyPath(path_));
    ScopedLogCapture log;

    FileSaveStore store(path_);

    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(path_), std::string::npos) << log.Errors()[0];
    EXPECT_EQ(ReadText(FileSaveStore::DamagedCopyPath(path_)), content);
    EXPECT_EQ(store.LoadInt("SessionNo", 0), 0);
    EXPECT_FALSE(store.HasKey("NoOfStarsPerLevelArray"));

    log.Clear();
    EXPECT_TRUE(store.SaveInt("SessionNo", 1));
    EXPECT_EQ(ReadJson(path_)["SessionNo"], 1);
    EXPECT_EQ(ReadText(FileSaveStore::DamagedCopyPath(path_)), content);
    EXPECT_TRUE(log.lines().empty());
  }
}

TEST_F(SaveStoreFaults, UnreadableFileIsMovedAsideWithItsBytes) {
  FaultyFileSystem fs({Step::Read});
  ScopedLogCapture log;
  FileSaveStore store(path_, fs);

  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find(path_), std::string::npos);
  EXPECT_EQ(ReadText(FileSaveStore::DamagedCopyPath(path_)), old_);
  EXPECT_EQ(store.LoadInt("SessionNo", 0), 0);
  EXPECT_TRUE(store.SaveBool("MusicSoundIsOff", true));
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
    std::filesystem::remove(FileSaveStore::DamagedCopyPath(path_));
    FaultyFileSystem fs(c.failing);
    ScopedLogCapture log;

    FileSaveStore store(path_, fs);
    EXPECT_EQ(log.Errors().size(), 1u);
    fs.Heal();
    EXPECT_FALSE(store.SaveInt("SessionNo", 9));
    EXPECT_EQ(log.Errors().size(), 2u);

    EXPECT_EQ(ReadText(path_), content);
    EXPECT_EQ(store.LoadInt("SessionNo", 0), 9);  // the run itself goes on from memory
  }
}

}  // namespace
}  // namespace engine
