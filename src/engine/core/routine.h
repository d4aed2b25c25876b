#pragma once
// Routines: sequences over game time written as C++20 coroutines.
//
//   Routine Blink() {
//     co_await WaitSeconds{0.5f};
//     co_await WaitFrame{};
//     co_await Other();                       // runs Other to its end, then goes on
//     co_await WaitUntil{[this] { return ready; }};
//   }
//   StartRoutine(Blink());
//
// A routine belongs to the component that started it and stops when that component's object is
// destroyed or deactivated. Waits read the runtime's clock, never a global one.
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/coroutine_compat.h"

namespace engine {

class RoutineScheduler;
using RoutineId = std::uint64_t;

enum class WaitKind : std::uint8_t { None, Frame, EndOfFrame, Seconds, UnscaledSeconds, Condition };

class Routine {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    Handle parent{};  // the routine awaiting this one
    Handle child{};   // the routine this one awaits
    WaitKind wait = WaitKind::None;
    std::uint64_t readyFrame = 0;
    double until = 0;
    const std::function<bool()>* condition = nullptr;
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
#if !ROBOT_CORO_SYMMETRIC_TRANSFER
    bool startingInline = false;  // run by its parent's co_await, which goes on by itself
#endif
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
#if ROBOT_CORO_SYMMETRIC_TRANSFER
      coro::coroutine_handle<> await_suspend(Handle h) noexcept {
        if (h.promise().parent) return h.promise().parent;
        return coro::noop_coroutine();
      }
#else
      // The frame is not touched after the parent has been resumed (it may destroy this one).
      void await_suspend(Handle h) noexcept {
        if (h.promise().parent && !h.promise().startingInline) h.promise().parent.resume();
      }
#endif
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  /// Awaiting a routine runs it at once and resumes the awaiting one when it has finished.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
#if ROBOT_CORO_SYMMETRIC_TRANSFER
    coro::coroutine_handle<> await_suspend(Handle parent) noexcept {
      child.promise().scheduler = parent.promise().scheduler;
      child.promise().parent = parent;
      parent.promise().child = child;
      return child;
    }
#else
    /// Runs the child up to its first wait; the parent suspends only when the child is not done.
    bool await_suspend(Handle parent) noexcept {
      child.promise().scheduler = parent.promise().scheduler;
      child.promise().parent = parent;
      parent.promise().child = child;
      child.promise().startingInline = true;
      child.resume();
      child.promise().startingInline = false;
      return !child.done();
    }
#endif
    void await_resume() {
      if (!child) return;
      if (Handle parent = child.promise().parent) parent.promise().child = {};
      child.promise().parent = {};
      if (auto e = child.promise().exception) std::rethrow_exception(e);
    }
  };
  Awaiter operator co_await() & noexcept { return {handle_}; }
  Awaiter operator co_await() && noexcept { return {handle_}; }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_{};
};

namespace detail {
/// Shared by the waits: records what the suspended routine waits for.
void SetWait(Routine::promise_type& p, WaitKind kind, double seconds);
}  // namespace detail

template <WaitKind K>
struct BasicWait {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h.promise(), K, 0); }
  void await_resume() const noexcept {}
};

/// Resumes in the next frame.
struct WaitFrame : BasicWait<WaitKind::Frame> {};
/// Resumes after physics in this frame, when frame work and animations are done.
struct WaitEndOfFrame : BasicWait<WaitKind::EndOfFrame> {};

template <WaitKind K>
struct TimedWait {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h.promise(), K, seconds); }
  void await_resume() const noexcept {}
};

/// Resumes once this many seconds of game time (scaled by the time scale) have passed.
struct WaitSeconds : TimedWait<WaitKind::Seconds> {};
/// As WaitSeconds, in unscaled time.
struct WaitSecondsUnscaled : TimedWait<WaitKind::UnscaledSeconds> {};

/// Resumes in the first frame (from the next one on) in which the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::SetWait(h.promise(), WaitKind::Condition, 0);
    h.promise().condition = &condition;
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
