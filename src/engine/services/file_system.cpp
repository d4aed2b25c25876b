#include "engine/services/file_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace engine {
namespace {

class PosixFileSystem final : public FileSystem {
 public:
  ReadResult ReadAll(const std::string& path, std::string& out) override {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    out.clear();
    char buffer[8192];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n > 0) {
        out.append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0) {
        break;
      } else if (errno != EINTR) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return ReadResult::Failed;
      }
    }
    ::close(fd);
    return ReadResult::Ok;
  }

  int OpenForWrite(const std::string& path) override {
    // CLOEXEC so a URL handler we spawn never inherits a half-written save file.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  }

  ssize_t Write(int fd, const char* data, std::size_t size) override { return ::write(fd, data, size); }
  bool Sync(int fd) override { return ::fsync(fd) == 0; }
  bool Close(int fd) override { return ::close(fd) == 0; }

  bool Rename(const std::string& from, const std::string& to) override {
    return std::rename(from.c_str(), to.c_str()) == 0;
  }

  bool SyncFolder(const std::string& folder) override {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
  }

  bool Remove(const std::string& path) override { return ::unlink(path.c_str()) == 0; }
};

}  // namespace

FileSystem& RealFileSystem() {
  static PosixFileSystem instance;
  return instance;
}

}  // namespace engine
