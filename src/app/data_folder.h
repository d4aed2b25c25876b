#pragma once
// The folder a command-line run keeps its progress store and session file in, and the platform
// services that use it while the run lasts.
#include <memory>
#include <string>

#include "engine/services/file_save_store.h"
#include "engine/services/recording_analytics.h"
#include "engine/services/recording_os.h"
#include "engine/services/services.h"
#include "engine/services/unavailable_purchases.h"

namespace app {

/// `dir`, created if missing; an empty `dir` makes a fresh temporary folder that is removed
/// again at the end. Throws std::runtime_error when the folder cannot be made.
class DataFolder {
 public:
  explicit DataFolder(const std::string& dir);
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool temporary_ = false;
};

/// Installs the run's services: the progress store in the folder, analytics kept in memory, no
/// store, no URLs opened. Puts the previous ones back when it ends.
class RunServices {
 public:
  explicit RunServices(const DataFolder& folder);
  ~RunServices();
  RunServices(const RunServices&) = delete;
  RunServices& operator=(const RunServices&) = delete;

 private:
  engine::FileSaveStore saveStore_;
  engine::RecordingAnalytics analytics_;
  engine::UnavailablePurchases purchases_;
  engine::RecordingOs os_;
  engine::InstalledServices installed_{saveStore_, analytics_, purchases_, os_};
  std::string previousDataDir_;
  bool hadDataDir_;
};

}  // namespace app
