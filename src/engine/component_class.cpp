/*
 * Fills the offset table that ComponentClass::Cast reads, starting from "unknown" and learning one
 * slot per asked type.
 */
#include "engine/component_class.h"

namespace engine {

ComponentClass::ComponentClass(uint8_t callbacks) : callbacks_(callbacks) {
  for (auto& offset : offsets_) offset.store(kUnknown, std::memory_order_relaxed);
}

uint32_t ComponentClass::NextAskedId() {
  static std::atomic<uint32_t> next{0};
  return next++;
}

int32_t ComponentClass::Learn(uint32_t id, const Component* c, const void* asked) const {
  // A failed cast arrives as null and is stored as kNotOne, so misses are remembered as well as
  // hits.
  const int32_t offset =
      asked ? static_cast<int32_t>(static_cast<const char*>(asked) - reinterpret_cast<const char*>(c)) : kNotOne;
  offsets_[id].store(offset, std::memory_order_relaxed);
  return offset;
}

}  // namespace engine
