#pragma once
// A store the test drives: it sets the store's products and decides when and how initialisation,
// each purchase and restoring end. Nothing is answered until the test says so, as with a real store.
#include <optional>
#include <string>
#include <utility>

#include "engine/services/purchases.h"

namespace engine {

class ScriptedPurchases final : public Purchases {
 public:
  struct ConfiguredProduct {
    std::string id;
    ProductType type;
  };

  /// The products the store knows. Only those also configured with AddProduct are visible.
  void SetStoreProducts(std::vector<Product> products) { storeProducts_ = std::move(products); }

  /// Ends a pending initialisation; false when none is pending.
  bool FinishInitialize();
  bool FailInitialize(InitializationFailureReason reason);
  /// Ends a requested purchase of id; false when none is pending for it. A purchase the wrapper
  /// answers with Pending stays an open transaction until ConfirmPendingPurchase.
  bool SucceedPurchase(std::string_view id);
  /// The wrapper closes an open transaction later; false when none is open for id.
  bool ConfirmPendingPurchase(std::string_view id);
  bool FailPurchase(std::string_view id, PurchaseFailureReason reason);
  /// Ends a requested restore: the restored products' successes first, then OnRestoreFinished(ok).
  bool FinishRestore(bool ok, const std::vector<std::string>& restoredIds = {});

  std::optional<AppStore> chosenStore() const { return store_; }
  const std::vector<ConfiguredProduct>& configuredProducts() const { return configured_; }
  int initializeCalls() const { return initializeCalls_; }
  /// Every purchase asked for, in order, including finished ones.
  const std::vector<std::string>& purchaseRequests() const { return purchaseRequests_; }
  int restoreCalls() const { return restoreCalls_; }
  /// Purchases delivered and closed (answered Complete, or confirmed later), in order.
  const std::vector<std::string>& completedPurchases() const { return completed_; }
  /// Purchases delivered and left open by a Pending answer.
  const std::vector<std::string>& openTransactions() const { return open_; }

  void ChooseStore(AppStore store) override;
  void AddProduct(std::string_view id, ProductType type) override;
  void Initialize(PurchaseListener& listener) override;
  bool IsInitialized() const override { return initialized_; }
  const Product* FindProduct(std::string_view id) const override;
  std::vector<Product> Products() const override;
  void Purchase(std::string_view id) override;
  void RestorePurchases() override;
  void RemoveListener(PurchaseListener& listener) override;
  void SetListener(PurchaseListener& listener) override { listener_ = &listener; }

 private:
  bool IsConfigured(std::string_view id) const;
  void Deliver(const std::string& productId);
  Product ProductFor(std::string_view id) const;

  std::optional<AppStore> store_;
  std::vector<ConfiguredProduct> configured_;
  std::vector<Product> storeProducts_;
  PurchaseListener* listener_ = nullptr;
  bool initializing_ = false;
  bool initialized_ = false;
  int initializeCalls_ = 0;
  std::vector<std::string> purchaseRequests_;
  std::vector<std::string> pendingPurchases_;
  std::vector<std::string> completed_;
  std::vector<std::string> open_;
  int restoreCalls_ = 0;
  int pendingRestores_ = 0;
};

}  // namespace engine
