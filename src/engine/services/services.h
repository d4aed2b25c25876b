#pragma once
// Where game code finds the active backend of each platform service. The app installs the real
// ones at start-up; until then (and in headless runs) the defaults answer: in-memory backends, or
// the platform's own where it gives them (default_services.h). The locator does
// not own what is installed: the installer keeps it alive while it is installed.
namespace engine {

class SaveStore;
class Analytics;
class Purchases;
class Os;

class Services {
 public:
  static SaveStore& saveStore();
  static Analytics& analytics();
  static Purchases& purchases();
  static Os& os();

  /// nullptr puts the default backend back. Each returns the backend installed before.
  static SaveStore* SetSaveStore(SaveStore* store);
  static Analytics* SetAnalytics(Analytics* analytics);
  static Purchases* SetPurchases(Purchases* purchases);
  static Os* SetOs(Os* os);
};

/// Installs one backend of each service while it lives and puts back the ones installed before.
/// The backends must outlive it.
class InstalledServices {
 public:
  InstalledServices(SaveStore& saveStore, Analytics& analytics, Purchases& purchases, Os& os);
  ~InstalledServices();
  InstalledServices(const InstalledServices&) = delete;
  InstalledServices& operator=(const InstalledServices&) = delete;

 private:
  SaveStore* previousSaveStore_;
  Analytics* previousAnalytics_;
  Purchases* previousPurchases_;
  Os* previousOs_;
};

}  // namespace engine
