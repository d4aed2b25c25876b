#pragma once
// Where the game's outgoing links lead: the one place for the addresses that the menus, the
// parental gate, the rating prompt and the donation dialog hand to the system.
namespace game::app_links {

/// The support address of the contact e-mail.
inline constexpr const char* kSupportEmail = "support@robotcoder.example";
/// The app's page in the app store (rating, sharing).
inline constexpr const char* kAppStorePage =
    "https://play.google.com/store/apps/details?id=com.robotcoder.game";
/// The web-shop page of the maker's hardware device (shared on devices from the Amazon store).
inline constexpr const char* kWebShopPage = "https://www.robotcoder.example/shop";
/// The web page of the maker's other product.
inline constexpr const char* kOtherProductPage = "https://www.robotcoder.example/other";
/// The subject of shared texts and the name in the contact e-mail's subject.
inline constexpr const char* kShareSubject = "Zibbet";

}  // namespace game::app_links
