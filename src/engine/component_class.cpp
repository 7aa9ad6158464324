#include "engine/component_class.h"

namespace engine {

uint32_t ComponentClass::NextAskedId() {
  static uint32_t next = 0;
  return next++;
}

void ComponentClass::Learn(uint32_t id, const Component* c, const void* asked) const {
  if (id >= offsets_.size()) offsets_.resize(id + 1, kUnknown);
  offsets_[id] = asked ? static_cast<int32_t>(static_cast<const char*>(asked) - reinterpret_cast<const char*>(c))
                       : kNotOne;
}

}  // namespace engine
