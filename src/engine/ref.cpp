/*
 * Hands out and takes back the handle table's slots, reusing the most recently freed one first and
 * counting the live targets.
 */
#include "engine/ref.h"

#include <cstddef>

namespace engine {
namespace {
std::vector<uint32_t>& FreeList() {
  static std::vector<uint32_t> list;
  return list;
}
size_t g_live = 0;
}  // namespace

Handle HandleTable::Add(Live* target) {
  auto& e = entries();
  auto& free = FreeList();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(e.size());
    e.emplace_back();
  }
  e[index].target = target;
  target->handle_ = {index, e[index].generation};
  ++g_live;
  return target->handle_;
}

void HandleTable::Remove(Live* target) {
  Handle h = target->handle_;
  auto& e = entries();
  // A second Remove of the same target stops here, because the first one moved the slot's
  // generation on; the slot cannot enter the free list twice.
  if (h.index == 0 || h.index >= e.size() || e[h.index].generation != h.generation) return;
  e[h.index].target = nullptr;
  if (++e[h.index].generation == 0) e[h.index].generation = 1;
  FreeList().push_back(h.index);
  --g_live;
}

size_t HandleTable::LiveCount() { return g_live; }

}  // namespace engine
