#include "engine/services/services.h"

#include "engine/services/memory_save_store.h"
#include "engine/services/recording_analytics.h"
#include "engine/services/recording_os.h"
#include "engine/services/unavailable_purchases.h"

namespace engine {
namespace {

// One per service, built on first use, so there is no order-of-initialisation trouble at start-up.
template <typename Interface, typename Default>
struct Slot {
  static Slot& Get() {
    static Slot slot;
    return slot;
  }
  Interface* Install(Interface* backend) {
    Interface* previous = active;
    active = backend ? backend : &fallback;
    return previous;
  }
  Default fallback;
  Interface* active = &fallback;
};

using SaveStoreSlot = Slot<SaveStore, MemorySaveStore>;
using AnalyticsSlot = Slot<Analytics, RecordingAnalytics>;
using PurchasesSlot = Slot<Purchases, UnavailablePurchases>;
using OsSlot = Slot<Os, RecordingOs>;

}  // namespace

SaveStore& Services::saveStore() { return *SaveStoreSlot::Get().active; }
Analytics& Services::analytics() { return *AnalyticsSlot::Get().active; }
Purchases& Services::purchases() { return *PurchasesSlot::Get().active; }
Os& Services::os() { return *OsSlot::Get().active; }

SaveStore* Services::SetSaveStore(SaveStore* store) { return SaveStoreSlot::Get().Install(store); }
Analytics* Services::SetAnalytics(Analytics* analytics) { return AnalyticsSlot::Get().Install(analytics); }
Purchases* Services::SetPurchases(Purchases* purchases) { return PurchasesSlot::Get().Install(purchases); }
Os* Services::SetOs(Os* os) { return OsSlot::Get().Install(os); }

InstalledServices::InstalledServices(SaveStore& saveStore, Analytics& analytics, Purchases& purchases, Os& os)
    : previousSaveStore_(Services::SetSaveStore(&saveStore)),
      previousAnalytics_(Services::SetAnalytics(&analytics)),
      previousPurchases_(Services::SetPurchases(&purchases)),
      previousOs_(Services::SetOs(&os)) {}

InstalledServices::~InstalledServices() {
  Services::SetSaveStore(previousSaveStore_);
  Services::SetAnalytics(previousAnalytics_);
  Services::SetPurchases(previousPurchases_);
  Services::SetOs(previousOs_);
}

}  // namespace engine
