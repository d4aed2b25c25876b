#pragma once
// Installs fresh in-memory backends of every service for one test and puts the previous ones back
// afterwards, so no test touches disk, a store or a browser.
#include "engine/services/memory_save_store.h"
#include "engine/services/recording_analytics.h"
#include "engine/services/recording_os.h"
#include "engine/services/scripted_purchases.h"

namespace engine {

class ScopedTestServices {
 public:
  ScopedTestServices();
  ~ScopedTestServices();
  ScopedTestServices(const ScopedTestServices&) = delete;
  ScopedTestServices& operator=(const ScopedTestServices&) = delete;

  MemorySaveStore saveStore;
  RecordingAnalytics analytics;
  ScriptedPurchases purchases;
  RecordingOs os;

 private:
  SaveStore* previousSaveStore_;
  Analytics* previousAnalytics_;
  Purchases* previousPurchases_;
  Os* previousOs_;
};

}  // namespace engine
