#pragma once
// Keeping a damaged data file aside, so that the game can start afresh without destroying what may
// be the only copy of a child's progress. Every damage gets its own numbered copy beside the file
// ("save-store.json.damaged-1", "-2", ...); only the newest few are kept.
#include <optional>
#include <string>
#include <vector>

#include "engine/services/file_system.h"

namespace engine {

/// How many damaged copies of one file are kept; a newer one removes the oldest.
inline constexpr std::size_t kMaxDamagedCopies = 3;

/// The name of the number-th damaged copy of path.
std::string DamagedCopyPath(const std::string& path, unsigned long number);

/// The damaged copies of path that are on disk, oldest first.
std::vector<std::string> DamagedCopiesOf(FileSystem& fs, const std::string& path);

/// Keeps the damaged file at path as the next copy: bytes is written as the copy when the file could
/// be read, else (nullptr) the file itself is moved. Then removes the oldest copies beyond
/// kMaxDamagedCopies. Answers the copy's path, or nullopt with the failed step in error (the file
/// at path is then untouched).
std::optional<std::string> KeepDamagedCopy(FileSystem& fs, const std::string& path, const std::string* bytes,
                                           std::string& error);

}  // namespace engine
