#pragma once
// IAPManager: the store wrapper. It initialises the platform's purchase service with the three
// cups of coffee, gives their localised prices, starts purchases and handles the service's
// callbacks. The purchases are donations: a bought product is only recorded in the save store.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/singleton.h"
#include "engine/services/purchases.h"

namespace game {

class IAPManager : public engine::Component, public engine::PurchaseListener {
 public:
  /// The registered wrapper of the runtime: the most recently created one.
  static inline engine::Singleton<IAPManager> Instance;
  /// The service once it has reported a successful initialisation; it serves every later scene.
  static inline engine::Purchases* m_StoreController = nullptr;
  static inline engine::Purchases* m_StoreExtensionProvider = nullptr;

  static constexpr const char* coffee_small_paidNonConsumable = "coffee_small_paid";
  static constexpr const char* coffee_medium_paidNonConsumable = "coffee_medium_paid";
  static constexpr const char* coffee_big_paidNonConsumable = "coffee_big_paid";
  static constexpr const char* NO_PRICE = "N/A";

  IAPManager() = default;
  IAPManager(const IAPManager& other) : engine::Component(other) {}
  ~IAPManager() override;

  void InitializePurchasing();
  std::string getProductLocalizedPrice(const std::string& productID);
  void BuyProductID(const std::string& productId);
  void RestorePurchases();

  // The purchase service's callbacks.
  void OnInitialized() override;
  void OnInitializeFailed(engine::InitializationFailureReason reason) override;
  engine::PurchaseProcessingResult OnPurchaseSucceeded(const std::string& productId) override;
  void OnPurchaseFailed(const engine::Product& product, engine::PurchaseFailureReason reason) override;
  void OnRestoreFinished(bool ok) override;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  /// Whether the installed service has reported a successful initialisation.
  static bool IsInitialized();
  /// Forgets the initialised service, as a new start of the app would (tests).
  static void ForgetStore() { m_StoreController = m_StoreExtensionProvider = nullptr; }

 private:
  bool listening_ = false;
};

}  // namespace game
