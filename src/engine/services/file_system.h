#pragma once
// The few file operations the save store and the atomic writer need, behind a seam so tests can make
// any single step fail and check what is left on disk.
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

/// Nothing the game keeps in its data folder comes near this size; a larger file is damage, and is
/// never read whole.
inline constexpr std::size_t kMaxDataFileBytes = std::size_t{1} << 20;

class FileSystem {
 public:
  enum class ReadResult { Ok, Missing, Failed, TooLarge };

  virtual ~FileSystem() = default;

  /// Reads the whole file into out. Missing means it does not exist; errno tells why on Failed;
  /// TooLarge means it holds more than maxBytes (out is then left empty).
  virtual ReadResult ReadAll(const std::string& path, std::string& out,
                             std::size_t maxBytes = kMaxDataFileBytes) = 0;
  /// Creates or truncates path for writing; returns a descriptor, or -1 with errno set.
  virtual int OpenForWrite(const std::string& path) = 0;
  /// Like write(2): the number of bytes written, or -1 with errno set.
  virtual ssize_t Write(int fd, const char* data, std::size_t size) = 0;
  virtual bool Sync(int fd) = 0;
  virtual bool Close(int fd) = 0;
  /// Replaces to by from in one step (both in the same folder).
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  /// Makes a rename inside folder durable.
  virtual bool SyncFolder(const std::string& folder) = 0;
  virtual bool Remove(const std::string& path) = 0;
  /// The names (not paths) of the entries of folder; false with errno set when it cannot be read.
  virtual bool ListFolder(const std::string& folder, std::vector<std::string>& names) = 0;
};

/// The real POSIX file system; one shared instance.
FileSystem& RealFileSystem();

}  // namespace engine
