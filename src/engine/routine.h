#pragma once
// Routines: C++20 coroutines resumed by the frame loop. A routine belongs to the component
// that started it and ends when that component's object is removed or deactivated, or when
// the component stops its routines.
//
// Resume order within a frame: routines are resumed once, in the order they were started;
// one started during the walk ran up to its first wait when it was started and is next
// resumed in the following frame. A routine awaiting another routine resumes in the same
// step in which the awaited one finishes.
#include <exception>
#include <functional>
#include <utility>

#include "engine/coroutine.h"
#include "engine/ref.h"

namespace engine {

class Component;
struct RoutineEntry;

// What a suspended routine waits for. Kept on the started routine's entry rather than in
// the coroutine frame, so the per-frame walk reads one small record per routine.
struct Wait {
  enum class Kind { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Until, While, Child };
  Kind kind = Kind::None;
  long frame = 0;       // frame in which the wait began
  double until = 0;     // Seconds / RealSeconds: the time at which it ends
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type {
    RoutineEntry* entry = nullptr;  // the started routine this one runs in
    coro::coroutine_handle<promise_type> continuation;  // the routine awaiting this one
    std::exception_ptr error;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it inside the caller: it starts at once and the caller goes
  // on when it has finished, with its error rethrown in the caller.
  bool await_ready() const noexcept { return done(); }
  coro::coroutine_handle<> await_suspend(Handle caller) noexcept;
  void await_resume();

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// A started routine, to stop it or to ask whether it is still running.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool running() const;
  void Stop() const;
  uint64_t id() const { return id_; }

 private:
  friend class Scheduler;
  explicit RoutineHandle(uint64_t id) : id_(id) {}
  uint64_t id_ = 0;
};

namespace detail {
template <Wait::Kind K>
struct SimpleWait {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
}  // namespace detail

struct NextFrame : detail::SimpleWait<Wait::Kind::NextFrame> {};
struct EndOfFrame : detail::SimpleWait<Wait::Kind::EndOfFrame> {};

// Scaled game time: never ends while the time scale is 0.
struct Seconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct RealSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
// Checked once per frame from the next frame on.
struct Until {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};
struct While {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};
// Waits for a routine that was started on its own.
struct WaitFor {
  RoutineHandle routine;
  bool await_ready() const noexcept { return !routine.running(); }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// The frame loop's side of routines.
class Scheduler {
 public:
  static RoutineHandle Start(Component* owner, Routine routine);
  static void StopAll(const Component* owner);
  static void Stop(uint64_t id);
  static bool Running(uint64_t id);
  static void ResumeFrame();       // the per-frame walk
  static void ResumeEndOfFrame();  // the end-of-frame walk
  static void RemoveDeadOwners();  // after removals: ends routines of removed or inactive objects
  static void Clear();
  static size_t Count();
};

}  // namespace engine
