#pragma once
// Scheduled routines: coroutines that wait for seconds of game time or for the next frame.
//
//   Routine blink() { while (true) { toggle(); co_await WaitSeconds{0.35f}; } }
//   startRoutine("blink", blink());
#include <coroutine>
#include <exception>
#include <utility>

namespace ly {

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

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    // Runs at once up to the first wait, as a routine started from a hook should.
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    std::suspend_always await_transform(WaitSeconds w) {
      wait = Wait::Seconds;
      seconds = w.seconds;
      return {};
    }
    std::suspend_always await_transform(WaitFrame) {
      wait = Wait::Frame;
      return {};
    }
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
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
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace ly
