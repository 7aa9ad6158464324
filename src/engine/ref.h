#pragma once
// Handles instead of pointers: a Ref is {index, generation} into its world's table. Removing an
// object bumps its slot's generation, so every old handle reads null from then on.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/world.h"

namespace engine {

struct Handle {
  uint32_t index = 0;  // 0 means null
  uint32_t generation = 0;
  constexpr bool operator==(const Handle&) const = default;
};

// Base of everything a Ref can point at (objects and components).
class Live {
 public:
  Handle handle() const { return handle_; }

 protected:
  Live() = default;
  ~Live() = default;

 private:
  friend class HandleTable;
  Handle handle_;
};

class HandleTable {
 public:
  static Handle Add(Live* target);
  static void Remove(Live* target);  // the handle reads null from now on
  // Resolve runs for nearly every handle read of a frame, so the table is reached inline.
  static Live* Resolve(Handle h) {
    const auto& e = World::Current().handles().table;
    if (h.index == 0 || h.index >= e.size()) return nullptr;
    const auto& entry = e[h.index];
    return entry.generation == h.generation ? entry.target : nullptr;
  }
  static size_t LiveCount();
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle_(target ? target->handle() : Handle{}) {}  // NOLINT: a pointer converts like a handle
  Ref(T& target) : handle_(target.handle()) {}                       // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT: upcast

  T* get() const { return static_cast<T*>(HandleTable::Resolve(handle_)); }
  T* operator->() const {
    T* p = get();
    assert(p && "Ref to a removed object");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return handle_ == o.handle_ || (!get() && !o.get()); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  Handle handle() const { return handle_; }
  void Reset() { handle_ = {}; }

 private:
  Handle handle_;
};

}  // namespace engine
