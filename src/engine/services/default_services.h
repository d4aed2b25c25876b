#pragma once
// The backend each service falls back to while the app has installed none (services.h). Each is
// built on first use. The engine's own (default_services.cpp) keep everything in memory, for tests
// and headless runs; a platform that always installs its own backends may give its real ones
// here instead, and then the build carries no in-memory stand-ins.
namespace engine {

class SaveStore;
class Analytics;
class Purchases;
class Os;

SaveStore& DefaultSaveStore();
Analytics& DefaultAnalytics();
Purchases& DefaultPurchases();
Os& DefaultOs();

}  // namespace engine
