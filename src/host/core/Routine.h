#pragma once
// Scheduled routines: coroutines that wait for seconds of game time or for the next frame.
//
//   Routine blink() { while (true) { toggle(); co_await WaitSeconds{0.35f}; } }
//   startRoutine("blink", blink());
#include <exception>
#include <utility>
#if __has_include(<coroutine>)
#include <coroutine>
#else
// The browser build's C++ library (emscripten's) keeps them in std::experimental still.
#include <experimental/coroutine>
#endif

namespace ly {

namespace co {
#if __has_include(<coroutine>)
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
#else
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
#endif
}  // namespace co

struct WaitSeconds {
  float seconds;
};
struct WaitFrame {};

class Routine {
 public:
  struct promise_type {
    enum class Wait { None, Seconds, Frame };
    Wait wait = Wait::None;
    float seconds = 0.f;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    // Runs at once up to the first wait, as a routine started from a hook should.
    co::suspend_never initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    co::suspend_always await_transform(WaitSeconds w) {
      wait = Wait::Seconds;
      seconds = w.seconds;
      return {};
    }
    co::suspend_always await_transform(WaitFrame) {
      wait = Wait::Frame;
      return {};
    }
  };

  Routine() = default;
  explicit Routine(co::coroutine_handle<promise_type> h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  promise_type& promise() { return handle_.promise(); }
  void resume() {
    handle_.promise().wait = promise_type::Wait::None;
    handle_.resume();
  }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  co::coroutine_handle<promise_type> handle_;
};

}  // namespace ly
