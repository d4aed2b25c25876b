#pragma once
// g++ has <coroutine>; the libc++ 14 of the web build has only <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif

// Symmetric transfer (await_suspend returning the handle to run next) needs a guaranteed tail
// call; clang 14 refuses it for wasm without the tail-call feature, which older tablets' browsers
// lack. There the routines resume each other by plain calls instead (routine.h).
#ifdef ROBOT_CORO_SYMMETRIC_TRANSFER
// set by the build (a host build can test the plain-call path)
#elif defined(__wasm__) && !defined(__wasm_tail_call__)
#define ROBOT_CORO_SYMMETRIC_TRANSFER 0
#else
#define ROBOT_CORO_SYMMETRIC_TRANSFER 1
#endif
