/*
 * Checks how the static Services accessors pick a backend: a built-in default until one is
 * installed, then the installed one until it is replaced. The setters return the backend they
 * displace, which is how a caller can restore it. This state outlives a single test, so each test
 * that installs something also puts the former backend back.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/services/in_memory_services.h"
#include "engine/services/memory_save_store.h"
#include "engine/services/purchases.h"
#include "engine/services/services.h"

namespace engine {
namespace {

TEST(Services, DefaultsAnswerWithoutAnyPlatform) {
  // Headless tools and tests that install nothing still get working, harmless backends.
  EXPECT_TRUE(Services::saveStore().SaveInt("SessionNo", 1));
  EXPECT_EQ(Services::saveStore().LoadInt("SessionNo", 0), 1);
  Services::analytics().CustomEvent("RunRateApp");
  EXPECT_FALSE(Services::purchases().IsInitialized());
  ScopedLogCapture log;
  EXPECT_FALSE(Services::os().OpenUrl("file:///etc/passwd"));
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(Services, InstalledBackendsAnswerUntilTheDefaultIsPutBack) {
  SaveStore& fallback = Services::saveStore();
  MemorySaveStore mine;
  EXPECT_EQ(Services::SetSaveStore(&mine), &fallback);
  Services::saveStore().SaveBool("FXSoundIsOff", true);
  EXPECT_TRUE(mine.LoadBool("FXSoundIsOff", false));
  // Null selects the built-in default again. This has to happen before mine goes out of scope, or
  // Services would keep a dangling pointer.
  EXPECT_EQ(Services::SetSaveStore(nullptr), &mine);
  EXPECT_EQ(&Services::saveStore(), &fallback);
}

TEST(InMemoryServices, InstallsFreshBackendsAndRestoresThePrevious) {
  Os& before = Services::os();
  {
    InMemoryServices services;
    Services::analytics().CustomEvent("OpenBuyCoffeeWindow");
    Services::os().OpenUrl("https://example.com");
    Services::saveStore().SaveInt("RateStatus", 1);
    EXPECT_EQ(services.analytics.Names(), std::vector<std::string>{"OpenBuyCoffeeWindow"});
    EXPECT_EQ(services.os.openedUrls(), std::vector<std::string>{"https://example.com"});
    EXPECT_EQ(services.saveStore.LoadInt("RateStatus", 0), 1);
    EXPECT_EQ(&Services::purchases(), &services.purchases);
  }
  EXPECT_EQ(&Services::os(), &before);
  // RateStatus went into the scoped store, so the restored one has never seen it.
  EXPECT_FALSE(Services::saveStore().HasKey("RateStatus"));
}

}  // namespace
}  // namespace engine
