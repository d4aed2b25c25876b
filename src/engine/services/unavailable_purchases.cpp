/*
 * Answers purchase calls with failure straight through the single listener it holds, and stays
 * silent while it holds none.
 */
#include "engine/services/unavailable_purchases.h"

namespace engine {

void UnavailablePurchases::ChooseStore(AppStore store) {
  // The first choice sticks; a later call with another store changes nothing.
  if (!store_) store_ = store;
}

void UnavailablePurchases::Initialize(PurchaseListener& listener) {
  listener_ = &listener;
  listener.OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
}

void UnavailablePurchases::Purchase(std::string_view id) {
  // The wrapper never gets here before a successful initialisation; answer anyway rather than hang.
  if (listener_) listener_->OnPurchaseFailed(Product{std::string(id), std::string(id), false, ""},
                                             PurchaseFailureReason::PurchasingUnavailable);
}

void UnavailablePurchases::RestorePurchases() {
  if (listener_) listener_->OnRestoreFinished(false);
}

void UnavailablePurchases::RemoveListener(PurchaseListener& listener) {
  // A listener that has already been replaced must not detach its successor, hence the comparison.
  if (listener_ == &listener) listener_ = nullptr;
}

}  // namespace engine
