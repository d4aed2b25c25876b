#pragma once
// The browser as the OS: links open in a new tab that cannot reach back into the game (noopener),
// e-mail links go to the mail program, quitting stops the game loop (a page cannot close its own
// tab), and the device facts come from the browser. Sharing uses the Web Share API or the
// clipboard (Os::Share).
#include "engine/services/os.h"

namespace platform {

class WebOs final : public engine::Os {
 public:
  WebOs();
  std::string_view PlatformName() const override { return "Web"; }

 protected:
  bool Launch(const std::string& url) override;
};

}  // namespace platform
