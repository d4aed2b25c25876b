/*
 * Offers whole-file reading and writing on top of the shared real file system, turning failures
 * into log lines and plain return values. Reading also moves to protect content it cannot deliver,
 * by asking for a copy to be kept before the caller gets nullopt and perhaps writes anew.
 */
#include "engine/services/files.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/services/atomic_write.h"
#include "engine/services/damaged_copies.h"
#include "engine/services/file_system.h"
#include "engine/services/path_text.h"

namespace engine {

std::string Files::PersistentDataPath() {
  const std::string folder = ResolveDataFolder();
  // A failure is only logged; the path is returned all the same, and later writes there report
  // their own errors.
  if (const std::string error = CreateFolders(folder); !error.empty())
    Log::Error("Could not create the data folder " + folder + ": " + error);
  return folder;
}

bool Files::Exists(const std::string& path) {
  struct stat info {};
  // Folders count as existing too. A stat that fails for another reason, such as a parent folder
  // without search permission, also gives false.
  return ::stat(path.c_str(), &info) == 0;
}

std::optional<std::string> Files::ReadAllText(const std::string& path) {
  std::string text;
  errno = 0;
  switch (RealFileSystem().ReadAll(path, text, kMaxDataFileBytes)) {
    case FileSystem::ReadResult::Ok:
      return text;
    case FileSystem::ReadResult::Missing:
      return std::nullopt;
    case FileSystem::ReadResult::TooLarge: {
      std::string error;
      // Passes no text, since a file over the limit was not read whole.
      const std::optional<std::string> copy = KeepDamagedCopy(RealFileSystem(), path, nullptr, error);
      const std::string kept = copy ? "kept it as " + *copy : "could not keep it aside (" + error + ")";
      Log::Error("Could not read " + path + ": larger than " + IntegerText(kMaxDataFileBytes >> 20) +
                 " MiB, so it is damaged; " + kept);
      return std::nullopt;
    }
    case FileSystem::ReadResult::Failed:
      // Leaves the switch for the shared failure path below, where errno still holds the reason.
      break;
  }
  // Saved now because KeepDamagedCopy makes file calls of its own that may overwrite errno.
  const int err = errno;
  // An unreadable file is damage like an over-large one: the next write, which replaces the file
  // whole, would destroy what may be the only copy. A folder is no damaged file.
  std::string kept;
  if (err != EISDIR) {
    std::string error;
    const std::optional<std::string> copy = KeepDamagedCopy(RealFileSystem(), path, nullptr, error);
    kept = copy ? "; kept it as " + *copy : "; could not keep it aside (" + error + ")";
  }
  Log::Error("Could not read " + path + ": " + std::strerror(err) + kept);
  return std::nullopt;
}

bool Files::WriteAllText(const std::string& path, std::string_view text) {
  std::string error;
  if (WriteFileAtomically(RealFileSystem(), path, text, error)) return true;
  Log::Error("Could not write " + path + ": " + error);
  return false;
}

std::string Files::PathCombine(std::string_view folder, std::string_view name) {
  // "/data" with "a.json" gives "/data/a.json", and so does "/data/". An empty folder adds no
  // separator, so a relative name stays relative.
  if (folder.empty() || (!name.empty() && name.front() == '/')) return std::string(name);
  std::string out(folder);
  if (name.empty()) return out;
  if (out.back() != '/') out += '/';
  out += name;
  return out;
}

}  // namespace engine
