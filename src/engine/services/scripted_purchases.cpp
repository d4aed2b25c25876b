/*
 * Plays a store that answers only when the test tells it to. Initialize, Purchase and
 * RestorePurchases just note a request; the Finish, Fail and Succeed calls take a request off and
 * then call the listener, if there is one. Bought and restored products pass through Deliver,
 * which files them as completed or open by the listener's answer, and ConfirmPendingPurchase moves
 * one from open to completed.
 */
#include "engine/services/scripted_purchases.h"

#include <algorithm>

namespace engine {

void ScriptedPurchases::ChooseStore(AppStore store) {
  if (!store_) store_ = store;
}

void ScriptedPurchases::AddProduct(std::string_view id, ProductType type) {
  // A repeated id is ignored, so the type given first stays.
  if (!IsConfigured(id)) configured_.push_back({std::string(id), type});
}

void ScriptedPurchases::Initialize(PurchaseListener& listener) {
  listener_ = &listener;
  ++initializeCalls_;
  initializing_ = true;
}

bool ScriptedPurchases::FinishInitialize() {
  if (!initializing_) return false;
  // Cleared before the callback: if the listener calls Initialize again from it, that new request
  // stays pending.
  initializing_ = false;
  initialized_ = true;
  if (listener_) listener_->OnInitialized();
  return true;
}

bool ScriptedPurchases::FailInitialize(InitializationFailureReason reason) {
  if (!initializing_) return false;
  initializing_ = false;
  if (listener_) listener_->OnInitializeFailed(reason);
  return true;
}

bool ScriptedPurchases::IsConfigured(std::string_view id) const {
  return std::any_of(configured_.begin(), configured_.end(),
                     [&](const ConfiguredProduct& p) { return p.id == id; });
}

const Product* ScriptedPurchases::FindProduct(std::string_view id) const {
  if (!initialized_ || !IsConfigured(id)) return nullptr;
  const auto it = std::find_if(storeProducts_.begin(), storeProducts_.end(),
                               [&](const Product& p) { return p.id == id; });
  return it == storeProducts_.end() ? nullptr : &*it;
}

std::vector<Product> ScriptedPurchases::Products() const {
  std::vector<Product> out;
  for (const ConfiguredProduct& c : configured_)
    if (const Product* p = FindProduct(c.id)) out.push_back(*p);
  return out;
}

Product ScriptedPurchases::ProductFor(std::string_view id) const {
  if (const auto it = std::find_if(storeProducts_.begin(), storeProducts_.end(),
                                   [&](const Product& p) { return p.id == id; });
      it != storeProducts_.end())
    return *it;
  // An id the store does not know still gives a Product, marked unavailable, so OnPurchaseFailed
  // has one to pass on.
  return Product{std::string(id), std::string(id), false, ""};
}

void ScriptedPurchases::Purchase(std::string_view id) {
  purchaseRequests_.emplace_back(id);
  // The id is not checked, and asking twice for "a" leaves two entries that need two answers.
  pendingPurchases_.emplace_back(id);
}

bool ScriptedPurchases::SucceedPurchase(std::string_view id) {
  const auto it = std::find(pendingPurchases_.begin(), pendingPurchases_.end(), id);
  if (it == pendingPurchases_.end()) return false;
  // Copied because erase destroys the string, and erased first because the listener may call
  // Purchase, which can move the vector's elements.
  const std::string productId = *it;
  pendingPurchases_.erase(it);
  Deliver(productId);
  return true;
}

void ScriptedPurchases::Deliver(const std::string& productId) {
  if (!listener_) {
    open_.push_back(productId);  // nobody answered: the store keeps the transaction open
    return;
  }
  // The transaction is filed only after the listener returns, so ConfirmPendingPurchase called
  // from inside the callback does not find it yet.
  if (listener_->OnPurchaseSucceeded(productId) == PurchaseProcessingResult::Complete)
    completed_.push_back(productId);
  else
    open_.push_back(productId);
}

bool ScriptedPurchases::ConfirmPendingPurchase(std::string_view id) {
  const auto it = std::find(open_.begin(), open_.end(), id);
  if (it == open_.end()) return false;
  completed_.push_back(*it);
  open_.erase(it);
  return true;
}

bool ScriptedPurchases::FailPurchase(std::string_view id, PurchaseFailureReason reason) {
  const auto it = std::find(pendingPurchases_.begin(), pendingPurchases_.end(), id);
  if (it == pendingPurchases_.end()) return false;
  const Product product = ProductFor(*it);
  pendingPurchases_.erase(it);
  if (listener_) listener_->OnPurchaseFailed(product, reason);
  return true;
}

void ScriptedPurchases::RestorePurchases() {
  ++restoreCalls_;
  // Counted, unlike initialisation: two requests need two FinishRestore calls.
  ++pendingRestores_;
}

bool ScriptedPurchases::FinishRestore(bool ok, const std::vector<std::string>& restoredIds) {
  if (pendingRestores_ == 0) return false;
  --pendingRestores_;
  if (!listener_) return true;
  for (const std::string& id : restoredIds) Deliver(id);
  listener_->OnRestoreFinished(ok);
  return true;
}

void ScriptedPurchases::RemoveListener(PurchaseListener& listener) {
  // The comparison keeps a wrapper that was already replaced through SetListener from cutting off
  // its successor.
  if (listener_ == &listener) listener_ = nullptr;
}

}  // namespace engine
