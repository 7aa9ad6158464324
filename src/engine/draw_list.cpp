/*
 * Keeps the shared list in a function-local PerWorld, built on first use.
 */
#include "engine/draw_list.h"

#include "engine/world.h"

namespace engine {

DrawList& DrawList::Current() {
  static PerWorld<DrawList> list;
  return list();
}

}  // namespace engine
