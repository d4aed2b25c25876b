#include "engine/core/routine_scheduler.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace detail {
void SetWait(Routine::promise_type& p, WaitKind kind, double seconds) {
  const RoutineScheduler* s = p.scheduler;
  const Time& t = s->time();
  p.wait = kind;
  p.condition = nullptr;
  switch (kind) {
    case WaitKind::EndOfFrame:
      // Asked for during the end-of-frame pass itself: that is the next frame's end.
      p.readyFrame = s->phase() == RoutinePhase::EndOfFrame ? t.frameCount + 1 : t.frameCount;
      break;
    case WaitKind::Seconds:
      p.until = t.time + seconds;
      p.readyFrame = t.frameCount + 1;
      break;
    case WaitKind::UnscaledSeconds:
      p.until = t.unscaledTime + seconds;
      p.readyFrame = t.frameCount + 1;
      break;
    default:
      p.readyFrame = t.frameCount + 1;
      break;
  }
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() { StopAll(); }

// A tiny tolerance so that sixty steps of 1/60 s count as one second.
static constexpr double kTimeEpsilon = 1e-9;

bool RoutineScheduler::Ready(const Routine::promise_type& p, RoutinePhase phase) const {
  if (time_.frameCount < p.readyFrame) return false;
  switch (p.wait) {
    case WaitKind::EndOfFrame:
      return phase == RoutinePhase::EndOfFrame;
    case WaitKind::Seconds:
      return phase == RoutinePhase::Frame && time_.time + kTimeEpsilon >= p.until;
    case WaitKind::UnscaledSeconds:
      return phase == RoutinePhase::Frame && time_.unscaledTime + kTimeEpsilon >= p.until;
    case WaitKind::Condition:
      return phase == RoutinePhase::Frame && (*p.condition)();
    case WaitKind::Frame:
    case WaitKind::None:
      return phase == RoutinePhase::Frame;
  }
  return false;
}

RoutineId RoutineScheduler::Start(ObjectId owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  h.promise().scheduler = this;
  const RoutineId id = ++lastId_;
  entries_.push_back({h, owner, id, false});
  const bool stillRunning = Resume(entries_.size() - 1);
  return stillRunning ? id : 0;
}

bool RoutineScheduler::Resume(std::size_t index) {
  Routine::Handle leaf = entries_[index].root;
  while (leaf.promise().child) leaf = leaf.promise().child;
  leaf.promise().wait = WaitKind::None;
  const RoutineId id = entries_[index].id;
  running_.push_back(id);
  leaf.resume();
  running_.pop_back();
  // The vector may have grown while the routine ran; find the entry again. Usually it is where
  // it was (a new routine goes to the end), which spares a search per resume, a pass of them
  // over the list when many routines wake together.
  auto it = index < entries_.size() && entries_[index].id == id
                ? entries_.begin() + static_cast<std::ptrdiff_t>(index)
                : std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
  Entry& e = *it;
  if (e.stopped || e.root.done()) {
    std::exception_ptr error = e.root.done() ? e.root.promise().exception : nullptr;
    Kill(e);
    if (error) std::rethrow_exception(error);
    return false;
  }
  Routine::Handle waiting = e.root;
  while (waiting.promise().child) waiting = waiting.promise().child;
  NoteWait(waiting.promise());
  return true;
}

void RoutineScheduler::NoteWait(const Routine::promise_type& p) {
  switch (p.wait) {
    case WaitKind::EndOfFrame:
      endOfFrameWaits_ = true;
      break;
    case WaitKind::Seconds:
      nextWake_ = std::min(nextWake_, p.until);
      break;
    default:
      frameWaits_ = true;
      break;
  }
}

void RoutineScheduler::Kill(Entry& e) {
  if (e.root) e.root.destroy();  // destroys the routines it awaits too
  e.root = {};
  e.stopped = true;
  dirty_ = true;
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& e : entries_) {
    if (e.id != id || !e.root) continue;
    if (IsRunning(id)) e.stopped = true;  // destroyed once it suspends
    else Kill(e);
  }
}

void RoutineScheduler::StopOwnedBy(ObjectId owner) {
  for (auto& e : entries_) {
    if (!(e.owner == owner) || !e.root) continue;
    if (IsRunning(e.id)) e.stopped = true;
    else Kill(e);
  }
}

void RoutineScheduler::StopAll() {
  for (auto& e : entries_)
    if (e.root && !IsRunning(e.id)) Kill(e);
  Compact();
}

void RoutineScheduler::Run(RoutinePhase phase) {
  const bool endOfFrame = phase == RoutinePhase::EndOfFrame;
  // Notes are taken afresh: by every wait that lasts past this pass, and by every routine that
  // suspends again (Resume).
  if (endOfFrame) {
    if (!endOfFrameWaits_) return;
    endOfFrameWaits_ = false;
  } else {
    if (!frameWaits_ && time_.time + kTimeEpsilon < nextWake_) {
      Compact();
      return;  // every routine waits for game seconds that have not passed yet
    }
    frameWaits_ = false;
    nextWake_ = std::numeric_limits<double>::infinity();
  }
  phase_ = phase;
  const std::size_t count = entries_.size();  // routines started now wait for the next pass
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = entries_[i];
    if (!e.root || e.stopped) continue;
    Routine::Handle leaf = e.root;
    while (leaf.promise().child) leaf = leaf.promise().child;
    if (!Ready(leaf.promise(), phase)) {
      NoteWait(leaf.promise());
      continue;
    }
    const ObjectId owner = e.owner;
    try {
      Resume(i);
    } catch (...) {
      if (!onError_) {
        phase_ = RoutinePhase::Frame;
        endOfFrameWaits_ = frameWaits_ = true;  // the pass stops here: the rest may still wait
        throw;
      }
      onError_(owner, std::current_exception());
    }
  }
  Compact();
  phase_ = RoutinePhase::Frame;
}

void RoutineScheduler::Compact() {
  if (!dirty_ || !running_.empty()) return;
  std::erase_if(entries_, [](const Entry& e) { return !e.root; });
  dirty_ = false;
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  return std::find(running_.begin(), running_.end(), id) != running_.end();
}

std::size_t RoutineScheduler::runningCount() const {
  std::size_t n = 0;
  for (const auto& e : entries_) n += e.root && !e.stopped;
  return n;
}

}  // namespace engine
