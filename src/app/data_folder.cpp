/*
 * Settles where a headless run keeps its files and makes the rest of the process find that place.
 * A DataFolder fixes the path first; a RunServices built from it puts the save store there and
 * points the data-folder environment variable at the same path. The folder must outlive the
 * services, so that the variable is restored before a temporary folder is deleted.
 */
#include "app/data_folder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/services/files.h"
#include "engine/services/services.h"

namespace app {

namespace fs = std::filesystem;

DataFolder::DataFolder(const std::string& dir) {
  if (dir.empty()) {
    std::string pattern = (fs::temp_directory_path() / "robot-puzzle-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw std::runtime_error("cannot make a temporary data folder in " + pattern);
    path_ = buffer.data();
    temporary_ = true;
    return;
  }
  std::error_code error;
  fs::create_directories(dir, error);
  if (error || !fs::is_directory(dir)) throw std::runtime_error("--data: cannot use the folder " + dir);
  path_ = dir;
}

DataFolder::~DataFolder() {
  if (!temporary_) return;
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(path_, ignored);
}

RunServices::RunServices(const DataFolder& folder)
    : saveStore_(engine::Files::PathCombine(folder.path(), engine::FileSaveStore::kFileName)) {
  // Anything else that keeps a file (the session file) finds the same folder.
  const char* previous = std::getenv(engine::Files::kDataDirVariable);
  hadDataDir_ = previous != nullptr;
  // Copied before setenv, which may invalidate the pointer that getenv returned.
  if (previous) previousDataDir_ = previous;
  setenv(engine::Files::kDataDirVariable, folder.path().c_str(), 1);
}

RunServices::~RunServices() {
  if (hadDataDir_) {
    setenv(engine::Files::kDataDirVariable, previousDataDir_.c_str(), 1);
  } else {
    unsetenv(engine::Files::kDataDirVariable);
  }
}

}  // namespace app
