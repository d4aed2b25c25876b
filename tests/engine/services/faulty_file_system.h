#pragma once
// The real file system with chosen steps failing with an I/O error, and a count of the files it
// opened for writing. A failing write first writes half of what it was given, as a full disk does.
#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "engine/services/file_system.h"

namespace engine::testing {

enum class Step { Read, Open, Write, Sync, Close, Rename, SyncFolder };

class FaultyFileSystem final : public FileSystem {
 public:
  explicit FaultyFileSystem(std::set<Step> failing = {}) : failing_(std::move(failing)) {}
  void Heal() { failing_.clear(); }
  void Fail(std::set<Step> failing) { failing_ = std::move(failing); }
  /// Every OpenForWrite asked for, failed or not: one per attempt to write a file.
  int opens() const { return opens_; }
  int folderSyncs() const { return folderSyncs_; }

  ReadResult ReadAll(const std::string& path, std::string& out, std::size_t maxBytes) override {
    if (Fails(Step::Read)) return ReadResult::Failed;
    return real_.ReadAll(path, out, maxBytes);
  }
  int OpenForWrite(const std::string& path) override {
    ++opens_;
    return Fails(Step::Open) ? -1 : real_.OpenForWrite(path);
  }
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
  bool SyncFolder(const std::string& folder) override {
    ++folderSyncs_;
    return !Fails(Step::SyncFolder) && real_.SyncFolder(folder);
  }
  bool Remove(const std::string& path) override { return real_.Remove(path); }
  bool ListFolder(const std::string& folder, std::vector<std::string>& names) override {
    return real_.ListFolder(folder, names);
  }

 private:
  bool Fails(Step step) {
    if (!failing_.count(step)) return false;
    errno = EIO;
    return true;
  }

  FileSystem& real_ = RealFileSystem();
  std::set<Step> failing_;
  bool wroteHalf_ = false;
  int opens_ = 0;
  int folderSyncs_ = 0;
};

}  // namespace engine::testing
