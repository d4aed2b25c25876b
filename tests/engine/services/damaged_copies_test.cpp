// The damaged copies of a file are told apart by their numbers, not by how their names sort or
// the order in which the folder lists them: the oldest go first, and the next copy follows the
// highest number.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/damaged_copies.h"
#include "test_support.h"

namespace engine {
namespace {

using testing::ReadText;
using testing::TempDir;
using testing::WriteText;

// The real file system, listing a folder in reverse name order (".damaged-9" before "-10" before
// "-1"), so that neither the listing nor a comparison of names gives the numeric order.
class ReverseListing final : public FileSystem {
 public:
  ReadResult ReadAll(const std::string& path, std::string& out, std::size_t maxBytes) override {
    return real_.ReadAll(path, out, maxBytes);
  }
  int OpenForWrite(const std::string& path) override { return real_.OpenForWrite(path); }
  ssize_t Write(int fd, const char* data, std::size_t size) override { return real_.Write(fd, data, size); }
  bool Sync(int fd) override { return real_.Sync(fd); }
  bool Close(int fd) override { return real_.Close(fd); }
  bool Rename(const std::string& from, const std::string& to) override { return real_.Rename(from, to); }
  bool SyncFolder(const std::string& folder) override { return real_.SyncFolder(folder); }
  bool Remove(const std::string& path) override { return real_.Remove(path); }
  bool ListFolder(const std::string& folder, std::vector<std::string>& names) override {
    if (!real_.ListFolder(folder, names)) return false;
    std::sort(names.begin(), names.end(), std::greater<>());
    return true;
  }

 private:
  FileSystem& real_ = RealFileSystem();
};

TEST(DamagedCopies, AreOrderedByNumberAndTheNextCopyRemovesTheOldest) {
  TempDir dir;
  const std::string path = dir.File("save.json");
  for (const char* number : {"10", "2", "9", "1"}) WriteText(path + ".damaged-" + number, number);
  // Names that only look like copies are left out, and left alone.
  for (const char* other : {"save.json.damaged-", "save.json.damaged-x1", "save.json.damaged-1x", "save.json.old",
                            "other.json.damaged-11"})
    WriteText(dir.File(other), "other");
  ReverseListing fs;

  EXPECT_EQ(DamagedCopiesOf(fs, path), (std::vector<std::string>{DamagedCopyPath(path, 1), DamagedCopyPath(path, 2),
                                                                  DamagedCopyPath(path, 9), DamagedCopyPath(path, 10)}));

  const std::string bytes = "broken";
  std::string error;
  const auto copy = KeepDamagedCopy(fs, path, &bytes, error);
  ASSERT_TRUE(copy) << error;
  EXPECT_EQ(*copy, DamagedCopyPath(path, 11));
  EXPECT_EQ(ReadText(*copy), bytes);
  EXPECT_EQ(DamagedCopiesOf(fs, path), (std::vector<std::string>{DamagedCopyPath(path, 9), DamagedCopyPath(path, 10),
                                                                  DamagedCopyPath(path, 11)}));
  for (const char* other : {"save.json.damaged-", "save.json.damaged-x1", "save.json.damaged-1x", "save.json.old",
                            "other.json.damaged-11"})
    EXPECT_TRUE(std::filesystem::exists(dir.File(other))) << other;
}

}  // namespace
}  // namespace engine
