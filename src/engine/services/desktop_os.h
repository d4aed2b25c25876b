#pragma once
// The Linux desktop: links open through xdg-open, started directly (no shell ever sees the URL).
#include <string>

#include "engine/services/os.h"

namespace engine {

class DesktopOs final : public Os {
 public:
  /// launcher is the program given the URL as its only argument; looked up in PATH unless it holds
  /// a '/'. Reads the device facts at once.
  explicit DesktopOs(std::string launcher = "xdg-open");
  std::string_view PlatformName() const override { return "Linux"; }

 protected:
  bool Launch(const std::string& url) override;

 private:
  std::string launcher_;
};

}  // namespace engine
