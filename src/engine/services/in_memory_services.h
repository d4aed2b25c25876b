#pragma once
// Installs fresh in-memory backends of every service while it lives and puts the previous ones
// back afterwards: a test, or a tool that plays levels headless, touches no disk, store or browser.
#include "engine/services/memory_save_store.h"
#include "engine/services/recording_analytics.h"
#include "engine/services/recording_os.h"
#include "engine/services/scripted_purchases.h"
#include "engine/services/services.h"

namespace engine {

class InMemoryServices {
 public:
  InMemoryServices() = default;
  InMemoryServices(const InMemoryServices&) = delete;
  InMemoryServices& operator=(const InMemoryServices&) = delete;

  MemorySaveStore saveStore;
  RecordingAnalytics analytics;
  ScriptedPurchases purchases;
  RecordingOs os;

 private:
  InstalledServices installed_{saveStore, analytics, purchases, os};  // last: after the backends
};

}  // namespace engine
