/*
 * Current() returns the store last set, else a fallback in memory; the set pointer is borrowed and
 * never deleted here.
 */
#include "engine/store.h"

#include "engine/memory_store.h"
#include "engine/world.h"

namespace engine {
namespace {
PerWorld<KeyValueStore*> g_current{nullptr};
}  // namespace

KeyValueStore& KeyValueStore::Current() {
  static PerWorld<MemoryStore> fallback;
  return g_current() ? *g_current() : fallback();
}

void KeyValueStore::SetCurrent(KeyValueStore* store) { g_current() = store; }

}  // namespace engine
