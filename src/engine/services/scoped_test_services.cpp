/*
 * The constructor installs its own four backends and keeps the pointers the Set calls return; the
 * destructor installs those again, so nested instances must end in reverse order.
 */
#include "engine/services/scoped_test_services.h"

#include "engine/services/services.h"

namespace engine {

ScopedTestServices::ScopedTestServices()
    : previousSaveStore_(Services::SetSaveStore(&saveStore)),
      previousAnalytics_(Services::SetAnalytics(&analytics)),
      previousPurchases_(Services::SetPurchases(&purchases)),
      previousOs_(Services::SetOs(&os)) {}

ScopedTestServices::~ScopedTestServices() {
  Services::SetSaveStore(previousSaveStore_);
  Services::SetAnalytics(previousAnalytics_);
  Services::SetPurchases(previousPurchases_);
  Services::SetOs(previousOs_);
}

}  // namespace engine
