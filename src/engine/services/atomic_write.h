#pragma once
// Replaces a file so that a crash or a failing disk leaves either the old or the new content, never a
// mix: write a temporary file beside it, fsync it, rename it over the target, fsync the folder.
#include <string>
#include <string_view>

#include "engine/services/file_system.h"

namespace engine {

/// Returns false and describes the failed step in error (the target is then unchanged, except when
/// only the final folder sync failed: the new content is in place but may not survive a power cut).
bool WriteFileAtomically(FileSystem& fs, const std::string& path, std::string_view contents,
                         std::string& error);

/// The temporary file used while writing path.
std::string TemporaryPathFor(const std::string& path);

}  // namespace engine
