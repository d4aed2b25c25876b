#pragma once
// The desktop save store: one JSON file, rewritten atomically with the changes of each frame.
#include <string>

#include "engine/services/document_save_store.h"
#include "engine/services/file_system.h"

namespace engine {

class FileSaveStore final : public DocumentSaveStore {
 public:
  /// The file's name inside the persistent data folder.
  static constexpr const char* kFileName = "save-store.json";

  /// Reads path at once, after removing a temporary file that a killed write left behind. A
  /// damaged, unreadable or over-large (kMaxDataFileBytes) file is kept aside as a numbered copy
  /// (see damaged_copies.h), reported in one error line, and the store starts from defaults; a
  /// missing file is simply a first run.
  explicit FileSaveStore(std::string path, FileSystem& fs = RealFileSystem());
  /// Writes what storage does not hold yet.
  ~FileSaveStore() override;

  const std::string& path() const { return path_; }

 protected:
  bool Write(const SaveDocument& document) override;

 private:
  void Load();

  std::string path_;
  FileSystem& fs_;
  // When a damaged file could not be kept aside, writing would destroy the only copy of the
  // child's progress; the store then works from memory for this run.
  bool writable_ = true;
};

}  // namespace engine
