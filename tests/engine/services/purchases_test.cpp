/*
 * Runs two stores through the same listener interface: one that can sell nothing, and one whose
 * every outcome the test decides. Setup goes in a fixed order: the store and the products are
 * configured first, then Initialize hands over the listener, and only after that do purchases make
 * sense. ListenerLog turns each callback into a line of text, so a single comparison covers which
 * callbacks came, with what arguments and in what order. With the scripted store a request only
 * waits; the callback comes when the test finishes or fails it.
 */
#include <gtest/gtest.h>

#include "engine/services/scripted_purchases.h"
#include "engine/services/unavailable_purchases.h"

namespace engine {
namespace {

// Writes each callback as a line, the way the store wrapper's log would show it.
class ListenerLog final : public PurchaseListener {
 public:
  std::vector<std::string> calls;
  // What the store is told when a purchase succeeds. Tests set it before SucceedPurchase, because
  // it is read inside the callback.
  PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
  void OnInitialized() override { calls.push_back("initialized"); }
  void OnInitializeFailed(InitializationFailureReason reason) override {
    calls.push_back("initialize failed " + std::string(ToString(reason)));
  }
  PurchaseProcessingResult OnPurchaseSucceeded(const std::string& productId) override {
    calls.push_back("bought " + productId);
    return answer;
  }
  void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
    // Failures are logged with the store's own id and successes with the game's, so the same
    // product can show up under two names in the expected lines.
    calls.push_back("failed " + product.storeSpecificId + " " + std::string(ToString(reason)));
  }
  void OnRestoreFinished(bool ok) override { calls.push_back(ok ? "restored" : "restore failed"); }
};

// Has to run before Initialize. It leaves three products configured and Amazon as the chosen
// store.
void Configure(Purchases& purchases) {
  purchases.ChooseStore(AppStore::AmazonAppStore);
  purchases.ChooseStore(AppStore::GooglePlay);  // too late: the first choice sticks
  for (const char* id : {"coffee_small_paid", "coffee_medium_paid", "coffee_big_paid"})
    purchases.AddProduct(id, ProductType::NonConsumable);
}

TEST(UnavailablePurchases, InitialisationFailsAtOnceAndNothingCanBeBought) {
  UnavailablePurchases purchases;
  ListenerLog listener;
  Configure(purchases);
  purchases.Initialize(listener);

  EXPECT_EQ(purchases.chosenStore(), AppStore::AmazonAppStore);
  // The failure arrives during Initialize itself, with no further step by the test.
  EXPECT_EQ(listener.calls, std::vector<std::string>{"initialize failed PurchasingUnavailable"});
  EXPECT_FALSE(purchases.IsInitialized());
  EXPECT_EQ(purchases.FindProduct("coffee_small_paid"), nullptr);
  EXPECT_TRUE(purchases.Products().empty());

  // The store knows no products, yet a failed purchase still has to pass one to the listener; its
  // store id is then simply the requested id.
  purchases.Purchase("coffee_small_paid");
  purchases.RestorePurchases();
  // The listener is declared after the store and so is destroyed before it; removing it ends the
  // store's use of it in time.
  purchases.RemoveListener(listener);
  purchases.Purchase("coffee_big_paid");  // no listener left: must not call the dead one
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"initialize failed PurchasingUnavailable",
                                                      "failed coffee_small_paid PurchasingUnavailable",
                                                      "restore failed"}));
}

class ScriptedStore : public ::testing::Test {
 protected:
  // One product that can be bought, one that cannot, and one the game never configured.
  // coffee_big_paid is left out on purpose, to be configured but unknown to the store.
  void SetUp() override {
    purchases_.SetStoreProducts({
        {"coffee_small_paid", "com.example.coffee_small", true, "0,99 €"},
        {"coffee_medium_paid", "com.example.coffee_medium", false, "2,99 €"},
        {"not_configured", "com.example.other", true, "9,99 €"},
    });
    Configure(purchases_);
  }
  ScriptedPurchases purchases_;
  ListenerLog listener_;
};

TEST_F(ScriptedStore, ProductsAppearOnlyOnceTheTestFinishesInitialisation) {
  purchases_.Initialize(listener_);
  // Initialize alone reports nothing, and no product can be found until FinishInitialize.
  EXPECT_TRUE(listener_.calls.empty());
  EXPECT_EQ(purchases_.FindProduct("coffee_small_paid"), nullptr);

  ASSERT_TRUE(purchases_.FinishInitialize());
  EXPECT_FALSE(purchases_.FinishInitialize());  // nothing pending any more
  EXPECT_EQ(listener_.calls, std::vector<std::string>{"initialized"});
  EXPECT_TRUE(purchases_.IsInitialized());
  EXPECT_EQ(purchases_.chosenStore(), AppStore::AmazonAppStore);

  const Product* small = purchases_.FindProduct("coffee_small_paid");
  ASSERT_NE(small, nullptr);
  EXPECT_TRUE(small->availableToPurchase);
  EXPECT_EQ(small->localizedPriceString, "0,99 €");
  ASSERT_NE(purchases_.FindProduct("coffee_medium_paid"), nullptr);
  EXPECT_FALSE(purchases_.FindProduct("coffee_medium_paid")->availableToPurchase);
  EXPECT_EQ(purchases_.FindProduct("coffee_big_paid"), nullptr);  // configured, unknown to the store
  EXPECT_EQ(purchases_.FindProduct("not_configured"), nullptr);
  // Three products configured and three in the store, but only the two found on both sides are
  // listed.
  EXPECT_EQ(purchases_.Products().size(), 2u);
}

TEST_F(ScriptedStore, FailedInitialisationCanBeRetried) {
  purchases_.Initialize(listener_);
  ASSERT_TRUE(purchases_.FailInitialize(InitializationFailureReason::NoProductsAvailable));
  EXPECT_FALSE(purchases_.IsInitialized());
  // A failure ends the first attempt, so the same listener can be passed again, and its log then
  // shows both outcomes.
  purchases_.Initialize(listener_);
  ASSERT_TRUE(purchases_.FinishInitialize());
  EXPECT_EQ(purchases_.initializeCalls(), 2);
  EXPECT_EQ(listener_.calls, (std::vector<std::string>{"initialize failed NoProductsAvailable", "initialized"}));
}

TEST_F(ScriptedStore, PurchasesEndAsTheTestDecides) {
  purchases_.Initialize(listener_);
  purchases_.FinishInitialize();
  // Drops the "initialized" line, so that the comparisons below see only purchases.
  listener_.calls.clear();

  purchases_.Purchase("coffee_small_paid");
  // This product is marked as not available, but the scripted store still takes the request;
  // checking availability is left to the caller.
  purchases_.Purchase("coffee_medium_paid");
  EXPECT_TRUE(listener_.calls.empty());
  EXPECT_EQ(purchases_.purchaseRequests(), (std::vector<std::string>{"coffee_small_paid", "coffee_medium_paid"}));

  // Requests are matched by id, so they can end in another order than they were made.
  EXPECT_TRUE(purchases_.FailPurchase("coffee_medium_paid", PurchaseFailureReason::UserCancelled));
  EXPECT_TRUE(purchases_.SucceedPurchase("coffee_small_paid"));
  EXPECT_FALSE(purchases_.SucceedPurchase("coffee_small_paid"));  // each request ends once
  EXPECT_FALSE(purchases_.SucceedPurchase("coffee_big_paid"));    // never requested

  purchases_.RestorePurchases();
  // Restored products come through the same callback as bought ones, and before the final
  // "restored". They need no earlier Purchase, and coffee_big_paid is not even among the store's
  // products.
  EXPECT_TRUE(purchases_.FinishRestore(true, {"coffee_big_paid"}));
  EXPECT_EQ(listener_.calls, (std::vector<std::string>{"failed com.example.coffee_medium UserCancelled",
                                                       "bought coffee_small_paid", "bought coffee_big_paid",
                                                       "restored"}));
}

TEST_F(ScriptedStore, APurchaseAnsweredPendingStaysOpenUntilConfirmed) {
  purchases_.Initialize(listener_);
  purchases_.FinishInitialize();
  purchases_.Purchase("coffee_small_paid");
  listener_.answer = PurchaseProcessingResult::Pending;
  ASSERT_TRUE(purchases_.SucceedPurchase("coffee_small_paid"));
  // Pending means that the listener has not yet delivered the goods: the transaction stays open
  // and does not count as completed.
  EXPECT_EQ(purchases_.openTransactions(), std::vector<std::string>{"coffee_small_paid"});
  EXPECT_TRUE(purchases_.completedPurchases().empty());

  EXPECT_TRUE(purchases_.ConfirmPendingPurchase("coffee_small_paid"));
  // Confirming closes the transaction, so a second confirmation finds nothing to close.
  EXPECT_FALSE(purchases_.ConfirmPendingPurchase("coffee_small_paid"));
  EXPECT_TRUE(purchases_.openTransactions().empty());

  listener_.answer = PurchaseProcessingResult::Complete;
  purchases_.Purchase("coffee_medium_paid");
  ASSERT_TRUE(purchases_.SucceedPurchase("coffee_medium_paid"));
  // Listed in order of completion: the first by its confirmation, the second directly by the
  // Complete answer.
  EXPECT_EQ(purchases_.completedPurchases(), (std::vector<std::string>{"coffee_small_paid", "coffee_medium_paid"}));
}

TEST(PurchaseReasons, NamesAreTheOnesTheGameShows) {
  std::vector<std::string> names;
  // The values are listed by hand, so a new reason is covered only once it is added here and to
  // the expected names.
  for (auto reason : {PurchaseFailureReason::PurchasingUnavailable, PurchaseFailureReason::ExistingPurchasePending,
                      PurchaseFailureReason::ProductUnavailable, PurchaseFailureReason::SignatureInvalid,
                      PurchaseFailureReason::UserCancelled, PurchaseFailureReason::PaymentDeclined,
                      PurchaseFailureReason::DuplicateTransaction, PurchaseFailureReason::Unknown})
    names.emplace_back(ToString(reason));
  EXPECT_EQ(names, (std::vector<std::string>{"PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable",
                                             "SignatureInvalid", "UserCancelled", "PaymentDeclined",
                                             "DuplicateTransaction", "Unknown"}));
}

}  // namespace
}  // namespace engine
