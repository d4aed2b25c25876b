/*
 * Fills the coffee labels with store prices and turns a tap into a purchase request, an analytics
 * event and a thank-you. The three cup buttons share one path through Buy, which asks the
 * IAPManager singleton and then always ends in ThankAndClose. The link button takes the same
 * ending but goes through SettingsMtg instead of the store. The store and the settings may both be
 * absent, so each use checks its pointer first.
 */
#include "progress/buy_coffee.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/services/analytics.h"
#include "engine/services/services.h"
#include "progress/iap_manager.h"
#include "progress/settings_mtg.h"
#include "world/level_button_mgt.h"

namespace game {
namespace {
std::string PriceOf(const std::string& productId) {
  IAPManager* store = IAPManager::Instance.get();
  return store ? store->getProductLocalizedPrice(productId) : IAPManager::NO_PRICE;
}

// Joins label and price with one space; with no store the small cup reads "Small cup of coffee for
// N/A".
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text, const std::string& productId) {
  if (engine::Text* t = label.get()) t->text = text + " " + PriceOf(productId);
}
}  // namespace

void BuyCoffee::OnStart() {
  SetLabel(smallCoffeeText, SMALL_COFFEE_TXT, IAPManager::coffee_small_paidNonConsumable);
  SetLabel(mediumCoffeeText, MEDIUM_COFFEE_TXT, IAPManager::coffee_medium_paidNonConsumable);
  SetLabel(bigCoffeeText, BIG_COFFEE_TXT, IAPManager::coffee_big_paidNonConsumable);
}

void BuyCoffee::ThankAndClose() {
  runtime().Destroy(object(), CLOSE_DELAY_SECONDS);
  // The null canvas makes CreateFloatingText look up "MasterCanvas", so the message is not a child
  // of this dialog; size 0 keeps the template's text size.
  if (SettingsMtg* settings = SettingsMtg::instance.get())
    settings->CreateFloatingText(nullptr, THANK_YOU, {0, 0, 0}, 0, engine::Color{1, 0, 0, 1}, 0.5f);
}

// The event is sent even when there is no store, since it counts taps and not completed purchases.
void BuyCoffee::Buy(const std::string& productId, const char* event) {
  if (IAPManager* store = IAPManager::Instance.get()) {
    store->BuyProductID(productId);
  } else {
    engine::Log::Info("BuyProductID FAIL. Not initialized.");
  }
  engine::Services::analytics().CustomEvent(event);
  ThankAndClose();
}

void BuyCoffee::BuySmallCoffee() { Buy(IAPManager::coffee_small_paidNonConsumable, "UserClickedOn_BuySmallCoffee"); }
void BuyCoffee::BuyMediumCoffee() { Buy(IAPManager::coffee_medium_paidNonConsumable, "UserClickedOn_BuyMediumCoffee"); }
void BuyCoffee::BuyBigCoffee() { Buy(IAPManager::coffee_big_paidNonConsumable, "UserClickedOn_BuyBigCoffee"); }

void BuyCoffee::OpenNookeryLink() {
  engine::Services::analytics().CustomEvent("UserClickedOn_OpenNookeryLink");
  if (SettingsMtg* settings = SettingsMtg::instance.get()) settings->OpenNookeryLink();
  ThankAndClose();
}

void BuyCoffee::Exit() {
  if (LevelButtonMgt* buttons = runtime().FindObjectOfType<LevelButtonMgt>()) {
    buttons->QuitLevel();  // the dialog goes away with the level
    return;
  }
  runtime().Destroy(object());
}

}  // namespace game
