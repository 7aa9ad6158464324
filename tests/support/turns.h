#pragma once
// Two bodies that take turns on one thread, each on a stack of its own: a body runs until it
// calls Pass(), then the other goes on from where it passed, until both have returned. No
// second thread is involved, so anything the two bodies share (statics, thread-locals) they
// really share, and a test can show that they do not.
#include <cstddef>
#include <functional>
#include <memory>

namespace support {

class Turns {
 public:
  using Body = std::function<void()>;
  Turns();
  ~Turns();
  Turns(const Turns&) = delete;
  Turns& operator=(const Turns&) = delete;

  // Runs both, the first one first, until both have returned.
  void Run(Body first, Body second);
  // From inside a body: the other one's turn, if it has not returned yet.
  void Pass();
  // How many times a turn went from one body to the other.
  long handovers() const { return handovers_; }

  static void Enter(int which);  // where a body's stack starts

 private:
  struct Fiber;
  void SwitchTo(int to, bool leaving);

  std::unique_ptr<Fiber> fibers_[2];
  std::unique_ptr<Fiber> main_;
  int running_ = -1;  // -1: the thread's own stack
  long handovers_ = 0;
};

}  // namespace support
