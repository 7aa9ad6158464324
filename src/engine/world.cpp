#include "engine/world.h"

#include <cstdio>
#include <cstdlib>

#include "engine/runtime.h"

namespace engine {

World::World() = default;

World::~World() {
  {
    Use use(*this);
    Runtime::Shutdown();
    // Values made later may lean on earlier ones, so they go first.
    for (size_t k = made_.size(); k-- > 0;) {
      fast_[made_[k]] = nullptr;
      values_[made_[k]].reset();
    }
  }
  if (current_ == this) current_ = nullptr;  // a thread's own world, at the thread's end
}

namespace {
thread_local bool ownGone = false;
}  // namespace

World& World::ThreadsOwn() {
  if (ownGone) {
    std::fprintf(stderr, "engine::World: the thread's own world was used after the thread ended it\n");
    std::abort();
  }
  static thread_local struct Own {
    World world;
    ~Own() { ownGone = true; }
  } own;
  current_ = &own.world;  // from now on Current() finds it without coming here
  return own.world;
}

uint32_t World::NextIndex() {
  static std::atomic<uint32_t> next{0};
  const uint32_t index = ++next;
  if (index >= kMostSlots) {
    std::fprintf(stderr, "engine::World: more than %u values declared per world\n", kMostSlots - 1);
    std::abort();
  }
  return index;
}

}  // namespace engine
