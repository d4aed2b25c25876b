// The browser's backends as the services' defaults: the page's game installs them at start-up
// anyway, so the web build need not carry the engine's recording stand-ins for tests
// (engine/services/default_services.cpp). Until the save file is mounted, values live in memory.
#include "engine/services/default_services.h"
#include "engine/services/memory_save_store.h"
#include "engine/services/unavailable_purchases.h"
#include "platform/web/web_analytics.h"
#include "platform/web/web_os.h"

namespace engine {

SaveStore& DefaultSaveStore() {
  static MemorySaveStore store;
  return store;
}

Analytics& DefaultAnalytics() {
  static platform::WebAnalytics analytics;
  return analytics;
}

Purchases& DefaultPurchases() {
  static UnavailablePurchases purchases;
  return purchases;
}

Os& DefaultOs() {
  static platform::WebOs os;
  return os;
}

}  // namespace engine
