#pragma once
// Resumes routines once per frame in the order they were started.
#include <exception>
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace engine {

enum class RoutinePhase { Frame, EndOfFrame };

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) { running_.reserve(16); }
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Runs the routine at once up to its first wait; returns 0 when it finished right away.
  RoutineId Start(ObjectId owner, Routine routine);
  void Stop(RoutineId id);
  void StopOwnedBy(ObjectId owner);
  void StopAll();
  /// Resumes every routine whose wait is over in this phase. A routine that fails ends; its
  /// error goes to the error handler and the pass goes on.
  void Run(RoutinePhase phase);
  using ErrorHandler = std::function<void(ObjectId owner, std::exception_ptr error)>;
  void SetErrorHandler(ErrorHandler handler) { onError_ = std::move(handler); }

  std::size_t runningCount() const;
  const Time& time() const { return time_; }
  RoutinePhase phase() const { return phase_; }

 private:
  struct Entry {
    Routine::Handle root;
    ObjectId owner;
    RoutineId id;
    bool stopped;
  };
  bool Ready(const Routine::promise_type& p, RoutinePhase phase) const;
  /// Remembers what a suspended routine waits for, so that a pass nobody can wake in is skipped.
  void NoteWait(const Routine::promise_type& p);
  /// Resumes the innermost awaited routine of an entry; returns false when the entry is over.
  bool Resume(std::size_t index);
  void Kill(Entry& e);
  void Compact();

  const Time& time_;
  std::vector<Entry> entries_;
  RoutineId lastId_ = 0;
  bool IsRunning(RoutineId id) const;
  // Routines being resumed (a routine may start another); stopping one of them is deferred
  // until it suspends, because its frame is still executing.
  std::vector<RoutineId> running_;
  RoutinePhase phase_ = RoutinePhase::Frame;
  bool dirty_ = false;
  // Some routine may wait for the end of the frame; without one that pass visits nobody.
  bool endOfFrameWaits_ = false;
  // Some routine may wait for something other than game seconds (a frame, a condition,
  // unscaled time); else the frame pass has work only once game time reaches nextWake_.
  bool frameWaits_ = false;
  double nextWake_ = 0;
  ErrorHandler onError_;
};

}  // namespace engine
