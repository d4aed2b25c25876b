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

  struct SharedText {
    std::string subject;
    std::string text;
  };
  /// Every share request, in order.
  const std::vector<SharedText>& shares() const { return shares_; }
  /// What Share answers (a share sheet by default).
  void SetShareResult(ShareResult result) { shareResult_ = result; }
  ShareResult Share(std::string_view subject, std::string_view text) override {
    shares_.push_back({std::string(subject), std::string(text)});
    return shareResult_;
  }

 protected:
  bool Launch(const std::string& url) override {
    openedUrls_.push_back(url);
    return launchSucceeds_;
  }

 private:
  std::vector<std::string> openedUrls_;
  bool launchSucceeds_ = true;
  std::vector<SharedText> shares_;
  ShareResult shareResult_ = ShareResult::Shared;
};

}  // namespace engine
