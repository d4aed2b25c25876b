/*
 * Gives the store and failure enums fixed names, each through a switch over its enumerators. The
 * returned views point at string literals, so they stay valid for the whole run and callers need
 * not copy them.
 */
#include "engine/services/purchases.h"

namespace engine {

std::string_view ToString(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
  }
  // Reached only by a value that is none of the enumerators, such as a bad cast. The switch has no
  // default label, so a compiler can warn when a new enumerator lacks its case.
  return "Unknown";
}

std::string_view ToString(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown: return "Unknown";
  }
  return "Unknown";
}

std::string_view ToString(AppStore store) {
  switch (store) {
    case AppStore::GooglePlay: return "GooglePlay";
    case AppStore::AmazonAppStore: return "AmazonAppStore";
    case AppStore::SamsungApps: return "SamsungApps";
  }
  return "Unknown";
}

}  // namespace engine
