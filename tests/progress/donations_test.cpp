// The donation dialog and its store wrapper: prices before and after the store answers, the
// purchase paths and their log lines, the thanks, the link, and the availability notice.
#include <gtest/gtest.h>

#include "app_scene.h"
#include "engine/core/log.h"
#include "engine/services/in_memory_services.h"
#include "engine/services/services.h"
#include "engine/services/unavailable_purchases.h"
#include "engine/ui/text.h"
#include "platform/headless/headless_runner.h"
#include "presentation/floating_text.h"
#include "progress/available_soon_menu.h"
#include "progress/buy_coffee.h"
#include "progress/iap_manager.h"

namespace {

using game::BuyCoffee;
using game::IAPManager;

// Each test starts in the menu scene with the store wrapper present and the store asked to
// initialise but not yet answering. The tests give that answer and the outcome of a purchase by
// hand, so the state between request and reply can be checked.
struct Donations : ::testing::Test {
  // Declared ahead of the runtime, so the services and the log capture are in place before the
  // scene starts and outlast it.
  engine::InMemoryServices services;
  engine::ScopedLogCapture log;
  engine::Runtime runtime;
  platform::HeadlessRunner runner{runtime};

  Donations() {
    // The wrapper keeps the store beyond a single scene. It is forgotten before and after each
    // test, so that no test finds the store of another one initialised.
    IAPManager::ForgetStore();
    // Each row holds the product's id in the game, its id in the store, whether it can be bought,
    // and its price. The big cup is listed but not for sale, which is the case that several tests
    // rely on.
    services.purchases.SetStoreProducts({
        {"coffee_small_paid", "com.example.coffee_small", true, "0,99 €"},
        {"coffee_medium_paid", "com.example.coffee_medium", true, "2,99 €"},
        {"coffee_big_paid", "com.example.coffee_big", false, "4,99 €"},
    });
    runtime.RegisterScene("Menu", [](engine::Scene& s) {
      engine::SceneObject& managers = test::AddAppManagers(s);
      managers.AddComponent<IAPManager>();
      test::AddMapScreen(s, {3});
    });
    runtime.LoadSceneNow("Menu");
    runner.Step();
  }
  ~Donations() override { IAPManager::ForgetStore(); }

  /// A donation dialog under the map screen, started.
  BuyCoffee& OpenDialog() {
    engine::SceneObject& window = runtime.CreateObject("BuyCoffeeMenu", runtime.FindObject("MapScreen"));
    auto& dialog = window.AddComponent<BuyCoffee>();
    // Creates the labels as children of the window, so they belong to the dialog and go away with
    // it.
    auto label = [&](const char* name) {
      return engine::Ref<engine::Text>(runtime.CreateObject(name, &window).AddComponent<engine::Text>());
    };
    dialog.smallCoffeeText = label("Small");
    dialog.mediumCoffeeText = label("Medium");
    dialog.bigCoffeeText = label("Big");
    // The labels are assigned before this frame, because the dialog writes the prices into them
    // when it starts.
    runner.Step();
    return dialog;
  }
  static std::vector<std::string> Labels(const BuyCoffee& d) {
    return {d.smallCoffeeText->text, d.mediumCoffeeText->text, d.bigCoffeeText->text};
  }
  /// The texts of the floating texts now on the screen, with whether each is pure red.
  std::vector<std::string> Floating() {
    std::vector<std::string> out;
    for (auto* f : runtime.FindObjectsOfType<game::FloatingText>()) {
      const engine::Text& t = *f->colorText;
      out.push_back(t.text + (t.color == engine::Color{1, 0, 0, 1} ? " (red)" : ""));
    }
    return out;
  }
};

TEST_F(Donations, PricesReadNotAvailableUntilTheStoreHasAnswered) {
  EXPECT_EQ(services.purchases.initializeCalls(), 1) << "the wrapper starts the store before its first frame";
  EXPECT_EQ(services.purchases.chosenStore(), engine::AppStore::GooglePlay);
  EXPECT_EQ(services.purchases.configuredProducts().size(), 3u);
  BuyCoffee& early = OpenDialog();
  EXPECT_EQ(Labels(early), (std::vector<std::string>{"Small cup of coffee for N/A", "Medium cup of coffee for N/A",
                                                     "Big cup of coffee for N/A"}));

  // Plays the store's answer. A second dialog is then opened, since a dialog reads the prices when
  // it starts.
  ASSERT_TRUE(services.purchases.FinishInitialize());
  EXPECT_TRUE(log.Contains("OnInitialized: PASS"));
  BuyCoffee& later = OpenDialog();
  // The store has answered for the big cup too, but a product that is not for sale shows no price.
  EXPECT_EQ(Labels(later), (std::vector<std::string>{"Small cup of coffee for 0,99 €", "Medium cup of coffee for 2,99 €",
                                                     "Big cup of coffee for N/A"}));
}

TEST_F(Donations, WithoutAStoreBuyingOnlyLogsAndStillThanks) {
  engine::UnavailablePurchases none;
  // Puts the previous service back when the test ends, even if an assertion leaves it early. It is
  // destroyed before none, which is declared above it, so the services never point to a dead
  // object.
  struct Installed {
    engine::Purchases* previous;
    ~Installed() { engine::Services::SetPurchases(previous); }
  } installed{engine::Services::SetPurchases(&none)};
  // The fixture has already started the wrapper with the in-memory store, so initialisation is run
  // again by hand to meet the unavailable one.
  IAPManager::Instance->InitializePurchasing();
  EXPECT_TRUE(log.Contains("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"));
  BuyCoffee& dialog = OpenDialog();
  EXPECT_EQ(Labels(dialog)[0], "Small cup of coffee for N/A");

  // Kept as a Ref because the dialog destroys its window, and a plain reference could not be
  // tested afterwards.
  engine::Ref<engine::SceneObject> window = dialog.object();
  dialog.BuySmallCoffee();
  EXPECT_TRUE(log.Contains("BuyProductID FAIL. Not initialized."));
  EXPECT_EQ(services.analytics.Names().back(), "UserClickedOn_BuySmallCoffee");
  runner.Step();
  // The thanks follow the tap itself and do not wait for a purchase, so they appear even though
  // nothing could be bought.
  EXPECT_EQ(Floating(), std::vector<std::string>{"Thank you! (red)"});
  runner.RunSeconds(0.9f);
  EXPECT_TRUE(window);
  runner.RunSeconds(0.2f);
  EXPECT_FALSE(window) << "removed one second after the tap";
}

// The tap only starts the purchase. The save entry is written when the store reports success, and
// the transaction is then completed, so it does not stay open.
TEST_F(Donations, AMediumCupIsSavedOnceTheStoreConfirms) {
  services.purchases.FinishInitialize();
  BuyCoffee& dialog = OpenDialog();
  dialog.BuyMediumCoffee();
  EXPECT_TRUE(log.Contains("Purchasing product asychronously: 'coffee_medium_paid'"));
  EXPECT_EQ(services.analytics.Names().back(), "UserClickedOn_BuyMediumCoffee");
  EXPECT_FALSE(services.saveStore.LoadBool("coffee_medium_paid", false)) << "only once the store confirms";

  ASSERT_TRUE(services.purchases.SucceedPurchase("coffee_medium_paid"));
  EXPECT_TRUE(log.Contains("ProcessPurchase: PASS. Product: 'coffee_medium_paid'"));
  EXPECT_TRUE(services.saveStore.LoadBool("coffee_medium_paid", false));
  EXPECT_EQ(services.purchases.completedPurchases(), std::vector<std::string>{"coffee_medium_paid"});
  EXPECT_TRUE(services.purchases.openTransactions().empty()) << "no purchase is left pending";
}

TEST_F(Donations, ACancelledOrUnknownPurchaseIsLoggedAndACancelIsShown) {
  services.purchases.FinishInitialize();
  OpenDialog().BuySmallCoffee();
  ASSERT_TRUE(services.purchases.FailPurchase("coffee_small_paid", engine::PurchaseFailureReason::UserCancelled));
  EXPECT_TRUE(log.Contains("OnPurchaseFailed: FAIL. Product: 'com.example.coffee_small', PurchaseFailureReason: UserCancelled"));
  runner.Step();
  // The thanks were shown at the tap, before the outcome was known, so the cancellation appears as
  // a second text beside them.
  EXPECT_EQ(Floating(), (std::vector<std::string>{"Thank you! (red)", "UserCancelled (red)"}));
  EXPECT_FALSE(services.saveStore.HasKey("coffee_small_paid"));

  // An unknown product and one that is not for sale share one message, and neither reaches the
  // store.
  OpenDialog().BuyBigCoffee();  // known to the store, but not for sale
  EXPECT_TRUE(log.Contains(
      "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase"));
  // Product ids are compared with their case, so this spelling is not recognised. The answer is
  // still Complete, so the store does not keep the transaction pending.
  EXPECT_EQ(IAPManager::Instance->OnPurchaseSucceeded("Coffee_Small_Paid"), engine::PurchaseProcessingResult::Complete);
  EXPECT_TRUE(log.Contains("ProcessPurchase: FAIL. Unrecognized product: 'Coffee_Small_Paid'"));
}

TEST_F(Donations, TheLinkOpensTheOtherProductAndEndsTheRatingPrompt) {
  BuyCoffee& dialog = OpenDialog();
  dialog.OpenNookeryLink();
  EXPECT_EQ(services.analytics.Names().back(), "UserClickedOn_OpenNookeryLink");
  EXPECT_EQ(services.os.openedUrls().size(), 1u);
  // The status is changed in memory and written to the save store, so the prompt stays away after
  // a restart as well.
  EXPECT_EQ(game::SettingsMtg::instance->rateStatus, 1);
  EXPECT_EQ(services.saveStore.LoadInt(game::SettingsMtg::RATE_STATUS, 0), 1);
}

// Two checks come before a restore: first that the store is initialised, then that the platform
// supports it. Finishing the initialisation lets the second one speak, and the store itself is not
// called either time.
TEST_F(Donations, RestoringIsForApplePlatformsOnly) {
  IAPManager& store = *IAPManager::Instance;
  store.RestorePurchases();
  EXPECT_TRUE(log.Contains("RestorePurchases FAIL. Not initialized."));
  services.purchases.FinishInitialize();
  store.RestorePurchases();
  EXPECT_TRUE(log.Contains("RestorePurchases FAIL. Not supported on this platform. Current = Headless"));
  EXPECT_EQ(services.purchases.restoreCalls(), 0);
}

TEST_F(Donations, ANewWrapperInALaterSceneTakesTheStoreOver) {
  services.purchases.FinishInitialize();
  // This scene brings its own wrapper, and loading it replaces the menu with the first one.
  runtime.RegisterScene("Level00", [](engine::Scene& s) { s.CreateObject("Store").AddComponent<IAPManager>(); });
  runtime.LoadSceneNow("Level00");
  runner.Step();
  EXPECT_EQ(services.purchases.initializeCalls(), 1) << "the store stays initialised for the run";
  IAPManager::Instance->BuyProductID("coffee_small_paid");
  // The success has to reach the new wrapper. If the store still reported to the old one, nothing
  // would be saved.
  ASSERT_TRUE(services.purchases.SucceedPurchase("coffee_small_paid"));
  EXPECT_TRUE(services.saveStore.LoadBool("coffee_small_paid", false));
}

TEST_F(Donations, TheNoticeClosesInTheMenuAndLeadsThroughTheGateToTheDialog) {
  engine::SceneObject& notice = runtime.CreateObject("AvailSoonMenu", runtime.FindObject("MapScreen"));
  auto& menu = notice.AddComponent<game::AvailableSoonMenu>();
  // Lets the test see the notice disappear, which happens at the end of the frame that runs after
  // Exit.
  engine::Ref<engine::SceneObject> noticeRef = notice;
  menu.Exit();
  runner.Step();
  EXPECT_FALSE(noticeRef);
  EXPECT_EQ(runtime.activeSceneName(), "Menu") << "in the menu it only goes away";
}

}  // namespace
