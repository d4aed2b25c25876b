#pragma once
// Desktop and web have no store: initialisation always fails with PurchasingUnavailable, so the
// wrapper shows "N/A" prices and buying only logs.
#include <optional>
#include <string>

#include "engine/services/purchases.h"

namespace engine {

class UnavailablePurchases final : public Purchases {
 public:
  void ChooseStore(AppStore store) override;
  void AddProduct(std::string_view, ProductType) override {}
  /// Answers at once, inside the call.
  void Initialize(PurchaseListener& listener) override;
  bool IsInitialized() const override { return false; }
  const Product* FindProduct(std::string_view) const override { return nullptr; }
  std::vector<Product> Products() const override { return {}; }
  void Purchase(std::string_view id) override;
  void RestorePurchases() override;
  void RemoveListener(PurchaseListener& listener) override;
  void SetListener(PurchaseListener& listener) override { listener_ = &listener; }

  std::optional<AppStore> chosenStore() const { return store_; }

 private:
  std::optional<AppStore> store_;
  PurchaseListener* listener_ = nullptr;
};

}  // namespace engine
