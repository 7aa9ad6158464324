/*
 * Runs started coroutines across frames. Start puts a coroutine in a RoutineEntry and resumes it
 * up to its first wait, which the awaiter records in that entry through Suspend. Walk later tests
 * the record with Ready and lets Step resume the innermost routine. A routine stopped while it is
 * running is only marked, because a coroutine cannot be destroyed while it executes; Step destroys
 * it once it suspends. Ended entries stay listed until a walk or Clear drops them.
 */
#include "engine/routine.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/time.h"
#include "engine/world.h"

namespace engine {

// Held by unique_ptr so its address stays fixed when g_entries grows: promises point at it, and
// Walk keeps a reference while the routine it resumes may start others.
struct RoutineEntry {
  uint64_t id = 0;
  Ref<Component> owner;
  const Component* ownerKey = nullptr;  // compares owners even after their handle reads null
  Routine::Handle top;
  Routine::Handle leaf;  // the innermost routine, the one actually waiting
  Wait wait;
  bool running = false;
  bool stopped = false;
  bool finished = false;
};

namespace {
PerWorld<std::vector<std::unique_ptr<RoutineEntry>>> g_entries;
// Starts at 1 because a default RoutineHandle has id 0, which must match no entry. Clear does not
// reset it, so old handles do not match later routines.
PerWorld<uint64_t> g_nextId{1};
// Entries ended or stopped since the list was last compacted: most frames end none, and
// then the walk does not go over the list a second time.
PerWorld<size_t> g_ended{0};

std::string OwnerName(const RoutineEntry& e) {
  Component* c = e.owner.get();
  return c ? c->object().name : std::string("(removed)");
}

void Finish(RoutineEntry& e) {
  if (e.finished) return;
  // Set before the destroy, so a destructor in the coroutine that stops this routine again finds
  // it finished. An entry may be counted both here and in MarkStopped; g_ended is only tested for
  // zero.
  e.finished = true;
  ++g_ended();
  if (e.top) e.top.destroy();
  e.top = e.leaf = {};
}

void MarkStopped(RoutineEntry& e) {
  if (!e.stopped) ++g_ended();
  e.stopped = true;
}

bool Ready(const Wait& w, bool endOfFrame, long frame) {
  if (w.kind == Wait::Kind::EndOfFrame) return endOfFrame;
  if (endOfFrame || w.kind == Wait::Kind::Child) return false;
  if (w.kind == Wait::Kind::None) return true;
  // A routine started in Update of frame 10 that awaits Seconds{0} is seen by that frame's walk,
  // fails here as 10 <= 10, and resumes in frame 11.
  if (frame <= w.frame) return false;  // every other wait lasts at least until the next frame
  switch (w.kind) {
    case Wait::Kind::Seconds: return Time::time() >= w.until;
    case Wait::Kind::RealSeconds: return Time::unscaledTime() >= w.until;
    case Wait::Kind::Until: return w.predicate();
    case Wait::Kind::While: return !w.predicate();
    default: return true;
  }
}

// Resumes an entry's innermost routine; the entry ends when its top routine has finished.
void Step(RoutineEntry& e) {
  e.wait.kind = Wait::Kind::None;
  if (e.wait.predicate) e.wait.predicate = nullptr;
  e.running = true;
  e.leaf.resume();
  e.running = false;
  // Asks the top routine, not the leaf: an awaited routine that finishes hands over to its caller
  // within the same resume, and its error is rethrown there. Only an error that leaves the top
  // routine is logged.
  if (e.top.done()) {
    if (e.top.promise().error) {
      try {
        std::rethrow_exception(e.top.promise().error);
      } catch (const std::exception& ex) {
        Log::Error("Routine on " + OwnerName(e) + " failed: " + ex.what());
      } catch (...) {
        Log::Error("Routine on " + OwnerName(e) + " failed");
      }
    }
    Finish(e);
  } else if (e.stopped) {
    Finish(e);
  }
}

// Owners that were removed or deactivated have had their routines ended already
// (RemoveDeadOwners), so the walk does not look at owners at all.
void Walk(bool endOfFrame) {
  const long frame = Time::frameCount();
  size_t count = g_entries().size();  // routines started during the walk wait for the next one
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry& e = *g_entries()[i];
    if (e.finished || e.stopped) continue;
    if (Ready(e.wait, endOfFrame, frame)) Step(e);
  }
  if (g_ended() == 0) return;
  std::erase_if(g_entries(), [](const auto& e) {
    if (e->stopped && !e->running) Finish(*e);
    return e->finished;
  });
  g_ended() = 0;
  for (const auto& e : g_entries())
    if (e->stopped) ++g_ended();  // still running: it ends when it next suspends
}

RoutineEntry* Find(uint64_t id) {
  for (auto& e : g_entries())
    if (e->id == id) return e.get();
  return nullptr;
}

// The entry's predicate is already empty: Step cleared it before resuming.
Wait* Suspend(Routine::Handle h, Wait::Kind kind) {
  RoutineEntry* e = h.promise().entry;
  if (!e) return nullptr;
  e->wait.kind = kind;
  e->wait.frame = Time::frameCount();
  return &e->wait;
}
}  // namespace

coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    coro::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  // Moves the leaf back to the caller, so that the next resume does not hit the finished routine.
  // Without a continuation, the noop coroutine returns control to Step.
  if (p.continuation) {
    if (p.entry) p.entry->leaf = p.continuation;
    return p.continuation;
  }
  return coro::noop_coroutine();
}

coro::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
  auto& p = handle_.promise();
  // If A awaits B and B awaits C, all three share A's entry and its leaf is C, so Step resumes C
  // directly.
  p.continuation = caller;
  p.entry = caller.promise().entry;
  if (p.entry) {
    p.entry->wait.kind = Wait::Kind::Child;
    p.entry->leaf = handle_;
  }
  return handle_;
}

void Routine::await_resume() {
  if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

template <Wait::Kind K>
void detail::SimpleWait<K>::await_suspend(Routine::Handle h) const noexcept {
  Suspend(h, K);
}
template struct detail::SimpleWait<Wait::Kind::NextFrame>;
template struct detail::SimpleWait<Wait::Kind::EndOfFrame>;

void Seconds::await_suspend(Routine::Handle h) const noexcept {
  // Waiting 0.5 s from time 4.0 sets until to 4.5. If the first frame past that is at 4.52, a
  // second such wait ends at 5.02, as the overshoot is not subtracted.
  if (Wait* w = Suspend(h, Wait::Kind::Seconds)) w->until = Time::time() + seconds;
}
void RealSeconds::await_suspend(Routine::Handle h) const noexcept {
  if (Wait* w = Suspend(h, Wait::Kind::RealSeconds)) w->until = Time::unscaledTime() + seconds;
}
void Until::await_suspend(Routine::Handle h) noexcept {
  if (Wait* w = Suspend(h, Wait::Kind::Until)) w->predicate = std::move(predicate);
}
void While::await_suspend(Routine::Handle h) noexcept {
  if (Wait* w = Suspend(h, Wait::Kind::While)) w->predicate = std::move(predicate);
}
void WaitFor::await_suspend(Routine::Handle h) const noexcept {
  uint64_t id = routine.id();
  // Captures the id and not the entry, which may be erased before the check; Running then finds
  // nothing and the wait ends.
  if (Wait* w = Suspend(h, Wait::Kind::Until)) w->predicate = [id] { return !Scheduler::Running(id); };
}

bool RoutineHandle::running() const { return Scheduler::Running(id_); }
void RoutineHandle::Stop() const { Scheduler::Stop(id_); }

RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
  if (!routine.valid() || routine.done()) return {};
  if (!owner->object().activeInHierarchy()) {
    Log::Warning("Routine not started: object " + owner->object().name + " is inactive");
    return {};
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = g_nextId()++;
  entry->owner = owner;
  entry->ownerKey = owner;
  entry->top = entry->leaf = routine.release();
  entry->top.promise().entry = entry.get();
  RoutineEntry& e = *entry;
  g_entries().push_back(std::move(entry));
  uint64_t id = e.id;
  Step(e);  // runs up to its first wait right away
  return RoutineHandle(id);
}

void Scheduler::StopAll(const Component* owner) {
  for (auto& e : g_entries())
    if (e->ownerKey == owner && !e->finished) {
      MarkStopped(*e);
      if (!e->running) Finish(*e);
    }
}

void Scheduler::Stop(uint64_t id) {
  if (RoutineEntry* e = Find(id); e && !e->finished) {
    MarkStopped(*e);
    if (!e->running) Finish(*e);
  }
}

bool Scheduler::Running(uint64_t id) {
  RoutineEntry* e = Find(id);
  return e && !e->finished && !e->stopped;
}

void Scheduler::ResumeFrame() { Walk(false); }
void Scheduler::ResumeEndOfFrame() { Walk(true); }

void Scheduler::RemoveDeadOwners() {
  for (auto& e : g_entries()) {
    // FlushRemovals calls this after the handles go null and before the objects are freed, so
    // destructors in the ended coroutines run while their owners' memory still exists.
    Component* c = e->owner.get();
    if (!c || !c->object().activeInHierarchy()) {
      MarkStopped(*e);
      if (!e->running) Finish(*e);
    }
  }
}

void Scheduler::Clear() {
  // RoutineEntry does not destroy its coroutine by itself, so clearing the list without Finish
  // would leak the frames.
  for (auto& e : g_entries()) Finish(*e);
  g_entries().clear();
  g_ended() = 0;
}

size_t Scheduler::Count() {
  return static_cast<size_t>(std::count_if(g_entries().begin(), g_entries().end(),
                                           [](const auto& e) { return !e->finished && !e->stopped; }));
}

}  // namespace engine
