#pragma once
// The real file system with a log of every operation asked of it, and a fault at one chosen call:
// that call fails with an I/O error, and, for good, so does every later call of the same kind
// until Heal(). A failing write first writes half of what it was given, as a disk that fills does.
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/file_system.h"

namespace gates {

enum class Operation { Read, Open, Write, Sync, Close, Rename, SyncFolder, Remove, List };

inline const char* OperationName(Operation op) {
  static constexpr const char* kNames[] = {"read", "open", "write", "fsync", "close",
                                           "rename", "fsync folder", "remove", "list folder"};
  return kNames[static_cast<int>(op)];
}

class FaultPointFileSystem final : public engine::FileSystem {
 public:
  struct Fault {
    std::size_t call;  // index into calls()
    bool forGood;
  };

  /// real: the file system that does the work (RealFileSystem() unless that is itself replaced).
  explicit FaultPointFileSystem(std::optional<Fault> fault = std::nullopt,
                                engine::FileSystem& real = engine::RealFileSystem())
      : real_(real), fault_(fault) {}
  void Heal() { fault_.reset(); }
  const std::vector<Operation>& calls() const { return calls_; }

  ReadResult ReadAll(const std::string& path, std::string& out, std::size_t maxBytes) override {
    return Fails(Operation::Read) ? ReadResult::Failed : real_.ReadAll(path, out, maxBytes);
  }
  int OpenForWrite(const std::string& path) override {
    return Fails(Operation::Open) ? -1 : real_.OpenForWrite(path);
  }
  ssize_t Write(int fd, const char* data, std::size_t size) override {
    if (!Fails(Operation::Write)) return real_.Write(fd, data, size);
    static_cast<void>(real_.Write(fd, data, size / 2));
    errno = EIO;
    return -1;
  }
  bool Sync(int fd) override { return !Fails(Operation::Sync) && real_.Sync(fd); }
  bool Close(int fd) override {
    const bool failing = Fails(Operation::Close);
    const bool closed = real_.Close(fd);  // the descriptor is gone either way, as with close(2)
    if (failing) errno = EIO;
    return !failing && closed;
  }
  bool Rename(const std::string& from, const std::string& to) override {
    return !Fails(Operation::Rename) && real_.Rename(from, to);
  }
  bool SyncFolder(const std::string& folder) override {
    return !Fails(Operation::SyncFolder) && real_.SyncFolder(folder);
  }
  bool Remove(const std::string& path) override { return !Fails(Operation::Remove) && real_.Remove(path); }
  bool ListFolder(const std::string& folder, std::vector<std::string>& names) override {
    return !Fails(Operation::List) && real_.ListFolder(folder, names);
  }

 private:
  bool Fails(Operation op) {
    const std::size_t call = calls_.size();
    calls_.push_back(op);
    if (!fault_) return false;
    const bool fails = call == fault_->call || (fault_->forGood && call > fault_->call &&
                                                fault_->call < calls_.size() && calls_[fault_->call] == op);
    if (fails) errno = EIO;
    return fails;
  }

  engine::FileSystem& real_;
  std::optional<Fault> fault_;
  std::vector<Operation> calls_;
};

}  // namespace gates
