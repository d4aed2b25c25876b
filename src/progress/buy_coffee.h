#pragma once
// BuyCoffee: the donation dialog. Three cups of coffee, each a store product with its price, and
// a link to the web page of the maker's other product. A tap thanks the parent at once, whatever
// the store answers later.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class BuyCoffee : public engine::Component {
 public:
  static constexpr const char* THANK_YOU = "Thank you!";
  static constexpr const char* SMALL_COFFEE_TXT = "Small cup of coffee for";
  static constexpr const char* MEDIUM_COFFEE_TXT = "Medium cup of coffee for";
  static constexpr const char* BIG_COFFEE_TXT = "Big cup of coffee for";
  /// Seconds the dialog stays after a tap.
  static constexpr float CLOSE_DELAY_SECONDS = 1;

  // Configured.
  engine::Ref<engine::Text> smallCoffeeText, mediumCoffeeText, bigCoffeeText;

  void Exit();
  void BuySmallCoffee();
  void BuyMediumCoffee();
  void BuyBigCoffee();
  void OpenNookeryLink();

  /// Sets the three labels: their text, a space and the price (or "N/A").
  void OnStart() override;

 private:
  void Buy(const std::string& productId, const char* event);
  void ThankAndClose();
};

}  // namespace game
