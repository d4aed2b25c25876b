/*
 * Replaces a file by writing a temporary one beside it, syncing and closing that, then renaming it
 * over the target, so that a failure before the rename leaves the old contents alone. The folder
 * is synced last, to make the rename itself durable. The first failing step ends the write with
 * its message in `error`.
 */
#include "engine/services/atomic_write.h"

#include <cerrno>
#include <cstring>

#include "engine/services/path_text.h"

namespace engine {
namespace {

std::string Describe(const std::string& action, int err) {
  std::string text = action;
  text += " failed: ";
  text += err != 0 ? std::strerror(err) : "unknown error";
  return text;
}

std::string FolderOf(const std::string& path) {
  const std::string_view parent = PathParent(path);
  return parent.empty() ? std::string(".") : std::string(parent);
}

}  // namespace

std::string TemporaryPathFor(const std::string& path) { return path + ".tmp"; }

bool WriteFileAtomically(FileSystem& fs, const std::string& path, std::string_view contents,
                         std::string& error) {
  const std::string temp = TemporaryPathFor(path);
  // Leaves the target alone and drops the half-made temporary file.
  auto fail = [&](const std::string& action, int err) {
    error = Describe(action, err);
    fs.Remove(temp);
    return false;
  };

  // Cleared before each call, so that a failure that sets no errno reads "unknown error" and not a
  // stale code.
  errno = 0;
  const int fd = fs.OpenForWrite(temp);
  if (fd < 0) {
    const int err = errno;  // read before building the message, which may allocate
    return fail("open " + temp, err);
  }

  std::size_t done = 0;
  // A write may be partial: if 4 of 10 bytes go, the next starts at 4 with 6 left.
  while (done < contents.size()) {
    errno = 0;
    const ssize_t n = fs.Write(fd, contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n == 0 ? EIO : errno;  // a write that makes no progress would loop for ever
      fs.Close(fd);
      return fail("write " + temp, err);
    }
    done += static_cast<std::size_t>(n);
  }

  errno = 0;
  if (!fs.Sync(fd)) {
    const int err = errno;
    fs.Close(fd);
    return fail("fsync " + temp, err);
  }
  errno = 0;
  if (!fs.Close(fd)) {
    const int err = errno;
    return fail("close " + temp, err);
  }
  errno = 0;
  if (!fs.Rename(temp, path)) {
    const int err = errno;
    return fail("rename " + temp + " to " + path, err);
  }

  const std::string folder = FolderOf(path);
  errno = 0;
  // The target is already replaced here, so false means the new contents stand but may not survive
  // a power loss.
  if (!fs.SyncFolder(folder)) {
    const int err = errno;
    error = Describe("fsync folder " + folder, err);
    return false;
  }
  return true;
}

}  // namespace engine
