#include "support/turns.h"

#include <ucontext.h>

#include <cassert>
#include <cstdlib>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define TURNS_ASAN 1
#endif
#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#define TURNS_TSAN 1
#endif

namespace support {

namespace {
constexpr size_t kStack = size_t{16} << 20;  // a play nests deep enough in parsing and routines
Turns* g_starting = nullptr;
}  // namespace

struct Turns::Fiber {
  ucontext_t context{};
  std::vector<char> stack;
  Body body;
  bool done = false;
  const void* bottom = nullptr;  // for the address sanitizer: the stack being switched to
  size_t size = 0;
#if TURNS_TSAN
  void* tsan = nullptr;
#endif
};

Turns::Turns() : main_(std::make_unique<Fiber>()) {
#if TURNS_TSAN
  main_->tsan = __tsan_get_current_fiber();
#endif
}

Turns::~Turns() {
#if TURNS_TSAN
  for (auto& f : fibers_)
    if (f && f->tsan) __tsan_destroy_fiber(f->tsan);
#endif
}

void Turns::SwitchTo(int to, bool leaving) {
  Fiber& from = running_ < 0 ? *main_ : *fibers_[running_];
  Fiber& next = to < 0 ? *main_ : *fibers_[to];
  if (running_ >= 0 && to >= 0) ++handovers_;
  running_ = to;
#if TURNS_ASAN
  void* fakeStack = nullptr;
  __sanitizer_start_switch_fiber(leaving ? nullptr : &fakeStack, next.bottom, next.size);
#else
  (void)leaving;
#endif
#if TURNS_TSAN
  __tsan_switch_to_fiber(next.tsan, 0);
#endif
  swapcontext(&from.context, &next.context);
#if TURNS_ASAN
  __sanitizer_finish_switch_fiber(fakeStack, nullptr, nullptr);
#endif
}

void Turns::Enter(int which) {
  Turns& self = *g_starting;
#if TURNS_ASAN
  // The first body is entered from the thread's own stack, whose bounds the way back needs.
  if (which == 0)
    __sanitizer_finish_switch_fiber(nullptr, &self.main_->bottom, &self.main_->size);
  else
    __sanitizer_finish_switch_fiber(nullptr, nullptr, nullptr);
#endif
  self.fibers_[which]->body();
  self.fibers_[which]->done = true;
  const int other = 1 - which;
  self.SwitchTo(self.fibers_[other]->done ? -1 : other, true);
  std::abort();  // a finished body is never resumed
}

namespace {
// Its own function: getcontext returns twice, which the caller's loop must not see.
void Prepare(ucontext_t& context, std::vector<char>& stack, int which) {
  getcontext(&context);
  context.uc_stack.ss_sp = stack.data();
  context.uc_stack.ss_size = stack.size();
  context.uc_link = nullptr;
  makecontext(&context, reinterpret_cast<void (*)()>(&Turns::Enter), 1, which);
}
}  // namespace

void Turns::Run(Body first, Body second) {
  g_starting = this;
  Body bodies[2] = {std::move(first), std::move(second)};
  for (int i = 0; i < 2; ++i) {
    auto f = std::make_unique<Fiber>();
    f->body = std::move(bodies[i]);
    f->stack.resize(kStack);
    f->bottom = f->stack.data();
    f->size = f->stack.size();
    Prepare(f->context, f->stack, i);
#if TURNS_TSAN
    f->tsan = __tsan_create_fiber(0);
#endif
    fibers_[i] = std::move(f);
  }
  SwitchTo(0, false);
  // Back here once both have returned.
  assert(fibers_[0]->done && fibers_[1]->done);
}

void Turns::Pass() {
  assert(running_ >= 0 && "Pass is called from inside a body");
  const int other = 1 - running_;
  if (!fibers_[other]->done) SwitchTo(other, false);
}

}  // namespace support
