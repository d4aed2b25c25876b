// The in-memory fall-backs: values kept for the run, events and opened URLs recorded, no store.
#include "engine/services/default_services.h"

#include "engine/services/memory_save_store.h"
#include "engine/services/recording_analytics.h"
#include "engine/services/recording_os.h"
#include "engine/services/unavailable_purchases.h"

namespace engine {

SaveStore& DefaultSaveStore() {
  static MemorySaveStore store;
  return store;
}

Analytics& DefaultAnalytics() {
  static RecordingAnalytics analytics;
  return analytics;
}

Purchases& DefaultPurchases() {
  static UnavailablePurchases purchases;
  return purchases;
}

Os& DefaultOs() {
  static RecordingOs os;
  return os;
}

}  // namespace engine
