/*
 * Keeps the one shared DrawList, built when Current() is first called.
 */
#include "engine/draw_list.h"

namespace engine {

DrawList& DrawList::Current() {
  static DrawList list;
  return list;
}

}  // namespace engine
