#include "engine/core/frame_end_hooks.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

std::vector<FrameEndHook>& Hooks() {
  // Never destroyed, so a runtime that ends during static destruction still finds it.
  static auto* hooks = new std::vector<FrameEndHook>();
  return *hooks;
}

}  // namespace

void AddFrameEndHook(FrameEndHook hook) {
  std::vector<FrameEndHook>& hooks = Hooks();
  if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

void RunFrameEndHooks() {
  const std::vector<FrameEndHook>& hooks = Hooks();
  for (std::size_t i = 0; i < hooks.size(); ++i) hooks[i]();
}

}  // namespace engine
