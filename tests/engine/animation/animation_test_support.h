#pragma once
// Shared pieces of the animation tests: a runtime stepped at 1/60 s and a component that notes
// every animation event with the frame it arrived in.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_event_receiver.h"
#include "engine/animation/animator.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "platform/headless/headless_runner.h"

namespace test {

struct EventLog : engine::Component, engine::AnimationEventReceiver {
  struct Entry {
    std::string name;
    int argument;
    std::uint64_t frame;
  };
  std::vector<Entry> entries;

  void OnAnimationEvent(std::string_view name, int argument) override {
    entries.push_back({std::string(name), argument, time().frameCount});
  }
  std::vector<std::uint64_t> FramesOf(std::string_view name) const {
    std::vector<std::uint64_t> out;
    for (const auto& e : entries)
      if (e.name == name) out.push_back(e.frame);
    return out;
  }
};

struct AnimationFixture : ::testing::Test {
  engine::Runtime rt;
  platform::HeadlessRunner run{rt};
  engine::SceneObject& obj = rt.CreateObject("Item");

  /// An animator (and an event log) on `o`, with the controller set before activation.
  engine::Animator& AddAnimator(engine::SceneObject& o,
                                std::shared_ptr<const engine::AnimatorController> c) {
    engine::Runtime::HookBatch batch(rt);
    o.AddComponent<EventLog>();
    return o.AddComponent<engine::Animator>(std::move(c));
  }
  EventLog& log(engine::SceneObject& o) { return *o.GetComponent<EventLog>(); }
};

}  // namespace test
