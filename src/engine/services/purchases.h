#pragma once
// The in-app purchase service a store wrapper talks to: configure products, initialise with a
// listener, look products up, buy and restore. Outcomes arrive later through the listener, on the
// main thread.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Which Android store the purchases go through.
enum class AppStore { GooglePlay, AmazonAppStore, SamsungApps };

enum class ProductType { Consumable, NonConsumable };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};

/// The reason's name as the game shows and logs it, e.g. "UserCancelled".
std::string_view ToString(InitializationFailureReason reason);
std::string_view ToString(PurchaseFailureReason reason);
std::string_view ToString(AppStore store);

/// The wrapper's answer to a processed purchase: Complete closes the transaction; Pending leaves
/// it open in the store (it is delivered again until the wrapper confirms it).
enum class PurchaseProcessingResult { Complete, Pending };

struct Product {
  std::string id;
  std::string storeSpecificId;
  bool availableToPurchase = false;
  std::string localizedPriceString;
};

/// Implemented by the store wrapper. It must call Purchases::RemoveListener before it goes away.
class PurchaseListener {
 public:
  virtual ~PurchaseListener() = default;
  virtual void OnInitialized() = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual PurchaseProcessingResult OnPurchaseSucceeded(const std::string& productId) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
  /// ok tells whether the store answered; restored purchases arrive as OnPurchaseSucceeded first.
  virtual void OnRestoreFinished(bool ok) = 0;
};

class Purchases {
 public:
  virtual ~Purchases() = default;

  /// The first choice in a run sticks; later calls are ignored.
  virtual void ChooseStore(AppStore store) = 0;
  /// Adds a product to the configuration used by the next Initialize.
  virtual void AddProduct(std::string_view id, ProductType type) = 0;
  /// Starts initialisation; the listener hears OnInitialized or OnInitializeFailed.
  virtual void Initialize(PurchaseListener& listener) = 0;
  virtual bool IsInitialized() const = 0;
  /// A configured product known to the store, or nullptr (always nullptr before initialisation).
  /// The pointer is valid until the next call into this service.
  virtual const Product* FindProduct(std::string_view id) const = 0;
  virtual std::vector<Product> Products() const = 0;
  /// Starts buying a product; the listener hears OnPurchaseSucceeded or OnPurchaseFailed.
  virtual void Purchase(std::string_view id) = 0;
  virtual void RestorePurchases() = 0;
  /// Stops callbacks to listener (if it is the one registered).
  virtual void RemoveListener(PurchaseListener& listener) = 0;
  /// Sends later callbacks to `listener` instead, so a wrapper can take over an initialised
  /// service from one that went away with its scene.
  virtual void SetListener(PurchaseListener& listener) = 0;
};

}  // namespace engine
