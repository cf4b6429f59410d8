#pragma once
// Timed routines as C++20 coroutines:
//
//   Routine Blink() { co_await WaitForSeconds{0.5f}; Show(); co_await NextFrame{}; Hide(); }
//   StartCoroutine(Blink());
//
// The frame loop resumes a routine once its wait is over; a routine whose component is destroyed is ended
// without being resumed again.
#include <exception>
#include <utility>
#ifdef __EMSCRIPTEN__
// The browser build's standard library has coroutines only under their earlier, experimental name.
#include <experimental/coroutine>
namespace hex {
namespace coro = std::experimental;
}
#else
#include <coroutine>
namespace hex {
namespace coro = std;
}
#endif

namespace hex {

class Routine {
 public:
  struct promise_type {
    float waitSeconds = 0;
    bool waitFrame = false;
    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitSeconds = seconds;
    h.promise().waitFrame = false;
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitSeconds = 0;
    h.promise().waitFrame = true;
  }
  void await_resume() const noexcept {}
};

}  // namespace hex
