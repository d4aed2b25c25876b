/*
 * Keeps one save document in step with one file: construction loads it, Write replaces it, and
 * destruction saves once more. Load sorts the outcome of the read into a first run, a good
 * document or a damaged file. Damage is set aside before anything may overwrite it, and when that
 * fails writable_ goes false, which makes Write refuse from then on.
 */
#include "engine/services/file_save_store.h"

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/services/atomic_write.h"
#include "engine/services/damaged_copies.h"

namespace engine {

// The base is built before path_, so it gets path before the move empties it.
FileSaveStore::FileSaveStore(std::string path, FileSystem& fs)
    : DocumentSaveStore(path), path_(std::move(path)), fs_(fs) {
  // Left by a write that was killed before its rename; the file itself is whole (old or new).
  fs_.Remove(TemporaryPathFor(path_));
  Load();
}

// Virtual calls made while this body runs still reach this class's Write; from a base class
// destructor they no longer would.
FileSaveStore::~FileSaveStore() { Save(); }

void FileSaveStore::Load() {
  std::string text;
  errno = 0;
  const FileSystem::ReadResult read = fs_.ReadAll(path_, text, kMaxDataFileBytes);
  if (read == FileSystem::ReadResult::Missing) return;

  std::string problem;
  if (read == FileSystem::ReadResult::Failed) {
    // Copied first, because building the message may change errno.
    const int err = errno;
    problem = std::string("could not be read (") + std::strerror(err) + ")";
  } else if (read == FileSystem::ReadResult::TooLarge) {
    problem = "is damaged (larger than " + IntegerText(kMaxDataFileBytes >> 20) + " MiB)";
  } else if (const auto parseError = document().Parse(text)) {
    problem = "is damaged (" + *parseError + ")";
  } else {
    return;
  }

  // Keep the old bytes beside the file: a copy when we could read them, else the file itself.
  std::string error;
  // Only after a full read that failed to parse does text hold the whole file, so only then is it
  // handed over.
  const std::optional<std::string> copy =
      KeepDamagedCopy(fs_, path_, read == FileSystem::ReadResult::Ok ? &text : nullptr, error);
  if (copy) {
    Log::Error("Save store file " + path_ + " " + problem + "; kept it as " + *copy + " and started from defaults");
  } else {
    writable_ = false;
    Log::Error("Save store file " + path_ + " " + problem + " and could not be kept aside (" + error +
               "); started from defaults and will not overwrite it in this run");
  }
}

bool FileSaveStore::Write(const SaveDocument& document) {
  if (!writable_) {
    Log::Error("Save store file " + path_ + " not saved: it is damaged and no copy of it could be kept");
    return false;
  }
  std::string error;
  if (WriteFileAtomically(fs_, path_, document.Dump(), error)) return true;
  Log::Error("Save store file " + path_ + " not saved: " + error);
  return false;
}

}  // namespace engine
