/*
 * Connects the game to the installed purchase service, registering as its listener and turning its
 * callbacks into log lines, saved flags and on-screen messages. Initialisation picks a store, adds
 * the products and then waits for OnInitialized, which records the service in two static pointers.
 * Prices, purchases and restores first check IsInitialized, which needs those pointers to match
 * the service installed now. Because the pointers are static, a wrapper in a later scene finds the
 * store ready and only takes over the callbacks. Each wrapper tracks in listening_ whether it
 * still has to unregister.
 */
#include "progress/iap_manager.h"

#include "engine/core/log.h"
#include "engine/core/color.h"
#include "engine/services/os.h"
#include "engine/services/save_store.h"
#include "engine/services/services.h"
#include "progress/settings_mtg.h"

namespace game {
namespace {
void ShowRed(const std::string& text) {
  if (SettingsMtg* settings = SettingsMtg::instance.get())
    settings->CreateFloatingText(nullptr, text, {0, 0, 0}, 0, engine::Color{1, 0, 0, 1}, 0.5f);
}

/// The platforms whose store can restore purchases (an iPhone or a Mac).
bool CanRestore(std::string_view platform) { return platform == "IPhonePlayer" || platform == "OSXPlayer"; }
}  // namespace

// OnDestroy clears listening_, so this removes the listener only if the object goes away without
// that step having run.
IAPManager::~IAPManager() {
  if (listening_) engine::Services::purchases().RemoveListener(*this);
}

// Both pointers are null until OnInitialized runs, and comparing them with the current service's
// address makes a replaced service count as not initialised.
bool IAPManager::IsInitialized() {
  // A service installed since (another backend) starts afresh.
  engine::Purchases& service = engine::Services::purchases();
  return m_StoreController == &service && m_StoreExtensionProvider == &service && service.IsInitialized();
}

void IAPManager::OnCreate() { Instance = this; }

void IAPManager::OnStart() {
  if (!IsInitialized()) {
    InitializePurchasing();
    return;
  }
  // Take the callbacks over from a wrapper that may have gone with its scene.
  engine::Services::purchases().SetListener(*this);
  listening_ = true;
}

void IAPManager::OnDestroy() {
  if (listening_) engine::Services::purchases().RemoveListener(*this);
  listening_ = false;
}

// May be called repeatedly: once the service is ready it returns at once. The order matters, as
// the store and the products are set up before Initialize is called.
void IAPManager::InitializePurchasing() {
  if (IsInitialized()) return;
  engine::Purchases& service = engine::Services::purchases();
  // Without settings the installer cannot be asked, so the choice falls through to Google Play, as
  // it does for an installer that is neither Amazon nor Samsung.
  const SettingsMtg* settings = SettingsMtg::instance.get();
  if (settings && settings->isAppInstalledByAmazonStore())
    service.ChooseStore(engine::AppStore::AmazonAppStore);
  else if (settings && settings->isAppInstalledBySamsungStore())
    service.ChooseStore(engine::AppStore::SamsungApps);
  else
    service.ChooseStore(engine::AppStore::GooglePlay);
  for (const char* id : {coffee_small_paidNonConsumable, coffee_medium_paidNonConsumable, coffee_big_paidNonConsumable})
    service.AddProduct(id, engine::ProductType::NonConsumable);
  // Set before Initialize receives this object, so the listener is already marked for removal
  // whatever happens during that call.
  listening_ = true;
  service.Initialize(*this);
}

std::string IAPManager::getProductLocalizedPrice(const std::string& productID) {
  if (productID.empty()) return NO_PRICE;
  // Starts initialisation on demand, then checks again: a service that reports ready within the
  // call gives its price now, otherwise this call returns "N/A".
  if (!IsInitialized()) InitializePurchasing();
  if (!IsInitialized()) return NO_PRICE;
  const engine::Product* product = engine::Services::purchases().FindProduct(productID);
  if (product && product->availableToPurchase) return product->localizedPriceString;
  return NO_PRICE;
}

void IAPManager::BuyProductID(const std::string& productId) {
  if (!IsInitialized()) {
    engine::Log::Info("BuyProductID FAIL. Not initialized.");
    return;
  }
  engine::Purchases& service = engine::Services::purchases();
  const engine::Product* product = service.FindProduct(productId);
  if (product && product->availableToPurchase) {
    // A copy of the id is kept, so the purchase call does not rest on the product record that the
    // service handed out.
    const std::string id = product->id;
    engine::Log::Info("Purchasing product asychronously: '" + id + "'");
    service.Purchase(id);
    return;
  }
  engine::Log::Info(
      "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
}

// Only starts the restore; the outcome arrives later or during the call through OnRestoreFinished.
void IAPManager::RestorePurchases() {
  if (!IsInitialized()) {
    engine::Log::Info("RestorePurchases FAIL. Not initialized.");
    return;
  }
  const std::string_view platform = engine::Services::os().PlatformName();
  if (!CanRestore(platform)) {
    engine::Log::Info("RestorePurchases FAIL. Not supported on this platform. Current = " + std::string(platform));
    return;
  }
  engine::Log::Info("RestorePurchases started ...");
  engine::Services::purchases().RestorePurchases();
}

void IAPManager::OnInitialized() {
  engine::Log::Info("OnInitialized: PASS");
  // From here on IsInitialized can hold for this service, also for wrappers created in later
  // scenes.
  m_StoreController = m_StoreExtensionProvider = &engine::Services::purchases();
}

void IAPManager::OnInitializeFailed(engine::InitializationFailureReason reason) {
  engine::Log::Info("OnInitializeFailed InitializationFailureReason:" + std::string(engine::ToString(reason)));
}

// The product id doubles as the save key: "coffee_small_paid" is stored as true under
// "coffee_small_paid". Repeated delivery of the same product just writes the same flag again. An
// unknown id is logged and saved nowhere, but is still answered with Complete.
engine::PurchaseProcessingResult IAPManager::OnPurchaseSucceeded(const std::string& productId) {
  bool known = false;
  for (const char* id : {coffee_small_paidNonConsumable, coffee_medium_paidNonConsumable, coffee_big_paidNonConsumable}) {
    if (productId != id) continue;
    engine::Log::Info("ProcessPurchase: PASS. Product: '" + productId + "'");
    engine::Services::saveStore().SaveBool(id, true);
    known = true;
    break;
  }
  if (!known) engine::Log::Info("ProcessPurchase: FAIL. Unrecognized product: '" + productId + "'");
  return engine::PurchaseProcessingResult::Complete;
}

// The player sees only the name of the reason, in red; the product id goes to the log alone.
void IAPManager::OnPurchaseFailed(const engine::Product& product, engine::PurchaseFailureReason reason) {
  const std::string name(engine::ToString(reason));
  engine::Log::Info("OnPurchaseFailed: FAIL. Product: '" + product.storeSpecificId + "', PurchaseFailureReason: " + name);
  ShowRed(name);
}

void IAPManager::OnRestoreFinished(bool ok) {
  engine::Log::Info(std::string("RestorePurchases continuing: ") + (ok ? "True" : "False") +
                    ". If no further messages, no purchases available to restore.");
}

}  // namespace game
