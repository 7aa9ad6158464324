#pragma once
// Type tests on components without dynamic_cast, which walks the class tree comparing type
// names on every miss. Each concrete component type gets one ComponentClass; the answer for
// a (concrete type, asked type) pair is worked out once, by dynamic_cast on the first
// component asked, and kept as the offset of the asked base within the concrete object, which
// is the same for every object of that concrete type.
#include <cstdint>
#include <cstddef>
#include <vector>

namespace engine {

class Component;

class ComponentClass {
 public:
  template <class T> static const ComponentClass* Of() {
    static const ComponentClass kClass;
    return &kClass;
  }

  // `c` is a component of this class.
  template <class T> T* Cast(Component* c) const {
    const uint32_t id = AskedId<T>();
    if (id >= offsets_.size() || offsets_[id] == kUnknown) Learn(id, c, dynamic_cast<T*>(c));
    const int32_t offset = offsets_[id];
    return offset == kNotOne ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
  }

 private:
  ComponentClass() = default;
  static constexpr int32_t kUnknown = INT32_MIN;
  static constexpr int32_t kNotOne = INT32_MIN + 1;
  static uint32_t NextAskedId();
  template <class T> static uint32_t AskedId() {
    static const uint32_t kId = NextAskedId();
    return kId;
  }
  void Learn(uint32_t id, const Component* c, const void* asked) const;

  mutable std::vector<int32_t> offsets_;  // by asked type's id
};

}  // namespace engine
