/*
 * Recorders that share a journal leave one sequence of "label:hook" entries, so a test can compare
 * the order of hooks across components. The journal is not owned and must outlive them.
 */
#pragma once
// A component that writes each hook it receives into a shared journal.
#include <string>
#include <vector>

#include "engine/core/runtime.h"

namespace test {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
 public:
  Journal* journal = nullptr;
  std::string label;
  int frames = 0;

  void OnCreate() override { Note("create"); }
  void OnActivate() override { Note("activate"); }
  void OnDeactivate() override { Note("deactivate"); }
  void OnStart() override { Note("start"); }
  void OnFrame() override {
    ++frames;
    Note("frame");
  }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(const char* hook) {
    if (journal) journal->push_back(label + ":" + hook);
  }
};

inline Recorder& AddRecorder(engine::SceneObject& o, Journal& j, std::string label) {
  // Opened before AddComponent, when the journal is still null and a hook would leave no entry.
  engine::Runtime::HookBatch batch(o.runtime());
  auto& r = o.AddComponent<Recorder>();
  r.journal = &j;
  r.label = std::move(label);
  return r;
}

}  // namespace test
