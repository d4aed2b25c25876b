/*
 * Holds one slot for each of the four services and sends every Services call to it. A getter
 * returns the installed backend or, when the slot is empty, the default; a setter swaps the
 * pointer and returns the backend that answered until then. InstalledServices builds on the
 * setters to swap all four for its lifetime.
 */
#include "engine/services/services.h"

#include "engine/services/default_services.h"

namespace engine {
namespace {

// One per service. Nothing is built at start-up (no order-of-initialisation trouble), and the
// default backend only when it is asked for: a program that installs its own never builds it.
template <typename Interface, Interface& (*Default)()>
struct Slot {
  static Slot& Get() {
    // Each service has its own instantiation of the template and so its own static, built on first
    // use.
    static Slot slot;
    return slot;
  }
  Interface& Active() { return active ? *active : Default(); }
  Interface* Install(Interface* backend) {
    // Read before active is overwritten. It is never null: with an empty slot it is the default's
    // address, so passing it back later makes the default answer again.
    Interface* previous = &Active();
    active = backend;
    return previous;
  }
  Interface* active = nullptr;
};

using SaveStoreSlot = Slot<SaveStore, DefaultSaveStore>;
using AnalyticsSlot = Slot<Analytics, DefaultAnalytics>;
using PurchasesSlot = Slot<Purchases, DefaultPurchases>;
using OsSlot = Slot<Os, DefaultOs>;

}  // namespace

SaveStore& Services::saveStore() { return SaveStoreSlot::Get().Active(); }
Analytics& Services::analytics() { return AnalyticsSlot::Get().Active(); }
Purchases& Services::purchases() { return PurchasesSlot::Get().Active(); }
Os& Services::os() { return OsSlot::Get().Active(); }

SaveStore* Services::SetSaveStore(SaveStore* store) { return SaveStoreSlot::Get().Install(store); }
Analytics* Services::SetAnalytics(Analytics* analytics) { return AnalyticsSlot::Get().Install(analytics); }
Purchases* Services::SetPurchases(Purchases* purchases) { return PurchasesSlot::Get().Install(purchases); }
Os* Services::SetOs(Os* os) { return OsSlot::Get().Install(os); }

InstalledServices::InstalledServices(SaveStore& saveStore, Analytics& analytics, Purchases& purchases, Os& os)
    : previousSaveStore_(Services::SetSaveStore(&saveStore)),
      previousAnalytics_(Services::SetAnalytics(&analytics)),
      previousPurchases_(Services::SetPurchases(&purchases)),
      previousOs_(Services::SetOs(&os)) {}

// Instances must end in reverse order of creation: if an outer one ended first, the inner one
// would later put the outer one's backends back.
InstalledServices::~InstalledServices() {
  Services::SetSaveStore(previousSaveStore_);
  Services::SetAnalytics(previousAnalytics_);
  Services::SetPurchases(previousPurchases_);
  Services::SetOs(previousOs_);
}

}  // namespace engine
