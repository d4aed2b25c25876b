#pragma once
// An OS for tests and headless runs: opened URLs are recorded, never launched.
#include <vector>

#include "engine/services/os.h"

namespace engine {

class RecordingOs final : public Os {
 public:
  /// The URLs that passed the check, in order.
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  /// Lets a test fake a failing launcher.
  void SetLaunchSucceeds(bool succeeds) { launchSucceeds_ = succeeds; }
  void SetDevice(DeviceInfo device) { device_ = std::move(device); }
  std::string_view PlatformName() const override { return "Headless"; }

 protected:
  bool Launch(const std::string& url) override {
    openedUrls_.push_back(url);
    return launchSucceeds_;
  }

 private:
  std::vector<std::string> openedUrls_;
  bool launchSucceeds_ = true;
};

}  // namespace engine
