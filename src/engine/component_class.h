#pragma once
// Type tests on components without dynamic_cast, which walks the class tree comparing type
// names on every miss. Each concrete component type gets one ComponentClass; the answer for
// a (concrete type, asked type) pair is worked out once, by dynamic_cast on the first
// component asked, and kept as the offset of the asked base within the concrete object, which
// is the same for every object of that concrete type. Worlds on several threads share the
// answers: each is one atomic word, and every thread that works one out finds the same.
#include <array>
#include <atomic>
#include <cstdint>
#include <cstddef>
#include <type_traits>

namespace engine {

class Component;

class ComponentClass {
 public:
  template <class T> static const ComponentClass* Of() {
    static const ComponentClass kClass(CallbacksOf<T>());
    return &kClass;
  }

  // Which of Start and the frame callbacks the type overrides, known before any is called:
  // the frame walks then never visit a component for a callback its type lacks, even one
  // that has not run yet. The frame bits are Scene::Callback's.
  enum : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4, kStart = 8 };
  uint8_t callbacks() const { return callbacks_; }

  // `c` is a component of this class.
  template <class T> T* Cast(Component* c) const {
    const uint32_t id = AskedId<T>();
    if (id >= kMostAsked) return dynamic_cast<T*>(c);
    int32_t offset = offsets_[id].load(std::memory_order_relaxed);
    if (offset == kUnknown) offset = Learn(id, c, dynamic_cast<T*>(c));
    return offset == kNotOne ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
  }

 private:
  explicit ComponentClass(uint8_t callbacks);
  // A type that does not declare the function names Component's own through &T::F.
  template <class T> static constexpr uint8_t CallbacksOf() {
    using Base = void (Component::*)();
    return static_cast<uint8_t>((std::is_same_v<decltype(&T::Update), Base> ? 0 : kUpdate) |
                                (std::is_same_v<decltype(&T::LateUpdate), Base> ? 0 : kLateUpdate) |
                                (std::is_same_v<decltype(&T::FixedUpdate), Base> ? 0 : kFixedUpdate) |
                                (std::is_same_v<decltype(&T::Start), Base> ? 0 : kStart));
  }
  static constexpr int32_t kUnknown = INT32_MIN;
  static constexpr int32_t kNotOne = INT32_MIN + 1;
  static constexpr uint32_t kMostAsked = 256;  // asked types past this are cast every time
  static uint32_t NextAskedId();
  template <class T> static uint32_t AskedId() {
    static const uint32_t kId = NextAskedId();
    return kId;
  }
  int32_t Learn(uint32_t id, const Component* c, const void* asked) const;

  const uint8_t callbacks_;
  mutable std::array<std::atomic<int32_t>, kMostAsked> offsets_;  // by asked type's id
};

}  // namespace engine
