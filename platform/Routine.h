#pragma once

#include <exception>
#include <utility>

#include "platform/Coroutine.h"

namespace cake {

/// A timed routine: a coroutine that waits game time with `co_await Wait{seconds}`.
/// It runs at once up to its first wait; the world resumes it later. A routine belongs to the
/// behaviour that started it and ends silently when that behaviour or its object goes.
class Routine {
 public:
  struct promise_type {
    float waitLeft = 0;     // seconds still to wait
    bool realTime = false;  // the current wait counts real time, not game time
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  /// True when the routine has run to its end (or holds nothing).
  bool done() const { return !h_ || h_.done(); }
  /// Seconds its current wait still has to go (0 for a routine that is done).
  float waitLeft() const { return done() ? 0 : h_.promise().waitLeft; }
  /// True when the current wait counts real time.
  bool waitsRealTime() const { return !done() && h_.promise().realTime; }
  /// Advances the current wait by dt (game or real seconds as the wait asks) and resumes
  /// the routine when the wait is over. Returns false once the routine has ended.
  bool tick(float gameDt, float realDt);

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

/// Awaitable: waits this many seconds of game time (stops while the time scale is 0).
struct Wait {
  float seconds = 0;
  bool realTime = false;  ///< count real seconds instead (the game paused at time scale 0)
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitLeft = seconds;
    h.promise().realTime = realTime;
  }
  void await_resume() const noexcept {}
};

}  // namespace cake
