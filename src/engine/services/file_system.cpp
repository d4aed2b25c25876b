/*
 * Implements the file operations directly on POSIX calls, keeping no state between them. Writing
 * is split into open, write, sync, close, rename and folder sync, so the caller decides their
 * order and sees which one failed. ReadAll is the exception: it does a whole read in one call and
 * closes its own descriptor on each way out.
 */
#include "engine/services/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace engine {
namespace {

class PosixFileSystem final : public FileSystem {
 public:
  ReadResult ReadAll(const std::string& path, std::string& out, std::size_t maxBytes) override {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // out is untouched when the open fails. A folder does open read-only, and fails later at read
    // with EISDIR.
    if (fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    out.clear();
    struct stat info {};
    // The size test is an early way out for regular files; the loop below enforces the limit for
    // everything else. A file of exactly maxBytes is accepted.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
      if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return ReadResult::TooLarge;
      }
      out.reserve(static_cast<std::size_t>(info.st_size));
    }
    char buffer[8192];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n > 0) {
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {  // it grew while we read
          ::close(fd);
          out.clear();
          return ReadResult::TooLarge;
        }
        out.append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0) {
        // Zero bytes means end of file. A read interrupted by a signal (EINTR) matches no branch
        // and is simply tried again.
        break;
      } else if (errno != EINTR) {
        // close may change errno, and callers read it to learn why the read failed. out keeps the
        // part read so far.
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
    // Puts back the errno of fsync, which close may have replaced.
    errno = saved;
    return ok;
  }

  bool Remove(const std::string& path) override { return ::unlink(path.c_str()) == 0; }

  bool ListFolder(const std::string& folder, std::vector<std::string>& names) override {
    // Cleared before the open, so a failure leaves an empty list rather than the caller's old
    // names.
    names.clear();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return false;
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return true;
  }
};

}  // namespace

FileSystem& RealFileSystem() {
  // Built on the first call, and by the language rules only once even when threads race to it.
  static PosixFileSystem instance;
  return instance;
}

}  // namespace engine
