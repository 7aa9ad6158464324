#pragma once
// One running game: its scene, handles, routines, time, input, random, caches and the
// gameplay's services all live in a World, so several games can run in one process without
// touching each other (tests make a fresh one each, the bot runs one per thread). Code
// reaches the world in use on its thread through World::Current(); World::Use makes a
// world current for a stretch of code and puts the previous one back.
//
// What a world holds is declared where a static would be, as a PerWorld:
//
//   static inline engine::PerWorld<FieldAssistant*> main;   // FieldAssistant::main() = this;
//
// The declaration itself is process-wide and never changes after its first use; the value
// is the current world's own, made from the declared initial value on first use.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Live;
template <class T>
class PerWorld;

// The handle table's storage (see ref.h); kept in the world itself because nearly every
// handle read of a frame goes through it.
struct HandleEntries {
  struct Entry {
    Live* target = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Entry> table{Entry{}};  // slot 0 is the null handle
  std::vector<uint32_t> free;
  size_t live = 0;
};

class World {
 public:
  World();
  ~World();  // tears down its scene and routines inside itself, then drops its values
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world in use on this thread: the one a Use put there, or else the thread's own,
  // made on its first use (a program that runs one game never names a world).
  [[gnu::always_inline]] static World& Current() { return current_ ? *current_ : ThreadsOwn(); }

  class Use {
   public:
    explicit Use(World& world) : previous_(current_) { current_ = &world; }
    ~Use() { current_ = previous_; }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

   private:
    World* previous_;
  };

  HandleEntries& handles() { return handles_; }

  // Slots a process may declare; a declaration past this stops the program at its first use.
  static constexpr uint32_t kMostSlots = 1024;

  template <class T>
  [[gnu::always_inline]] T& Get(const PerWorld<T>& slot);
  template <class T>
  T* Find(const PerWorld<T>& slot) {
    return static_cast<T*>(fast_[slot.index()]);
  }

 private:
  struct Value {
    virtual ~Value() = default;
  };
  template <class T>
  struct ValueOf final : Value {
    template <class... A>
    explicit ValueOf(A&&... a) : value(std::forward<A>(a)...) {}
    T value;
  };
  template <class T>
  [[gnu::noinline]] T& Make(const PerWorld<T>& slot, uint32_t index);

  static World& ThreadsOwn();
  static uint32_t NextIndex();
  template <class T>
  friend class PerWorld;

  static inline thread_local World* current_ = nullptr;
  HandleEntries handles_;  // first in, last out: values reach handles while they go
  std::vector<std::unique_ptr<Value>> values_;  // by slot index, owning
  std::vector<uint32_t> made_;                  // slot indices in the order made
  // By slot index, each value's address: a read is one load and a test.
  void* fast_[kMostSlots] = {};
};

template <class T>
class PerWorld {
 public:
  constexpr PerWorld() : make_(&MakeDefault) {}
  constexpr explicit PerWorld(T initial) : initial_(std::move(initial)), make_(&MakeCopy) {}
  PerWorld(const PerWorld&) = delete;
  PerWorld& operator=(const PerWorld&) = delete;

  // The current world's value.
  [[gnu::always_inline]] T& operator()() const { return World::Current().Get(*this); }
  // The value of the world in use, if one is and it has made it; makes neither. For what
  // outlives every world (a static's destructor at exit).
  T* IfMade() const { return World::current_ ? World::current_->Find(*this) : nullptr; }

 private:
  friend class World;
  using Made = std::unique_ptr<World::Value>;
  static Made MakeDefault(const PerWorld&) { return std::make_unique<World::ValueOf<T>>(); }
  static Made MakeCopy(const PerWorld& slot) { return std::make_unique<World::ValueOf<T>>(slot.initial_); }
  // Given out on first use, so a declaration needs no dynamic initialisation.
  [[gnu::always_inline]] uint32_t index() const {
    const uint32_t i = index_.load(std::memory_order_acquire);
    return i != 0 ? i : AssignIndex();
  }
  [[gnu::noinline]] uint32_t AssignIndex() const {
    uint32_t i = 0;
    const uint32_t fresh = World::NextIndex();
    return index_.compare_exchange_strong(i, fresh, std::memory_order_acq_rel) ? fresh : i;
  }
  T initial_{};
  Made (*make_)(const PerWorld&);
  mutable std::atomic<uint32_t> index_{0};
};

template <class T>
inline T& World::Get(const PerWorld<T>& slot) {
  const uint32_t i = slot.index();
  if (void* v = fast_[i]) [[likely]]
    return *static_cast<T*>(v);
  return Make(slot, i);
}

template <class T>
T& World::Make(const PerWorld<T>& slot, uint32_t index) {
  if (index >= values_.size()) values_.resize(index + 1);
  values_[index] = slot.make_(slot);
  made_.push_back(index);
  T& value = static_cast<ValueOf<T>*>(values_[index].get())->value;
  fast_[index] = &value;
  return value;
}

}  // namespace engine
