/*
 * Gives live objects their slots in the current world's handle table, and reuses freed slots, last
 * freed first.
 */
#include "engine/ref.h"

#include <cstddef>

namespace engine {

Handle HandleTable::Add(Live* target) {
  HandleEntries& h = World::Current().handles();
  uint32_t index;
  if (!h.free.empty()) {
    index = h.free.back();
    h.free.pop_back();
  } else {
    index = static_cast<uint32_t>(h.table.size());
    h.table.emplace_back();
  }
  h.table[index].target = target;
  target->handle_ = {index, h.table[index].generation};
  ++h.live;
  return target->handle_;
}

void HandleTable::Remove(Live* target) {
  Handle at = target->handle_;
  HandleEntries& h = World::Current().handles();
  auto& e = h.table;
  // A second Remove of the same target stops here, since its generation is already old; otherwise
  // the slot would enter the free list twice.
  if (at.index == 0 || at.index >= e.size() || e[at.index].generation != at.generation) return;
  e[at.index].target = nullptr;
  // A generation that wraps skips 0, the value a default Handle carries.
  if (++e[at.index].generation == 0) e[at.index].generation = 1;
  h.free.push_back(at.index);
  --h.live;
}

size_t HandleTable::LiveCount() { return World::Current().handles().live; }

}  // namespace engine
