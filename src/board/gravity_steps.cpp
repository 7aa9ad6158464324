/*
 * Counts chip moves against a per-frame limit that grows with the number of cells, keeping the
 * count, its frame number and a log latch per world.
 */
#include "board/gravity_steps.h"
#include "engine/world.h"

#include <string>

#include "board/cell.h"
#include "engine/log.h"
#include "engine/time.h"

namespace {

engine::PerWorld<long> frame{-1};
engine::PerWorld<int> count{0};
engine::PerWorld<bool> logged{false};

}  // namespace

// A board of 81 cells gets 81 * 8 + 64 = 712 moves a frame.
int GravitySteps::Limit() { return static_cast<int>(Cell::all().size()) * kPerCell + kFloor; }

int GravitySteps::taken() { return frame() == engine::Time::frameCount() ? count() : 0; }

bool GravitySteps::Take() {
  // The first call in a new frame clears the count, so nothing has to reset it between frames.
  if (long now = engine::Time::frameCount(); now != frame()) {
    frame() = now;
    count() = 0;
  }
  if (count() >= Limit()) {
    if (!logged()) {
      logged() = true;
      engine::Log::Warning("Gravity: more than " + std::to_string(Limit()) +
                           " chip moves in one frame; the board keeps handing chips round, the rest wait a frame");
    }
    return false;
  }
  ++count();
  return true;
}

void GravitySteps::Reset() {
  logged() = false;
  count() = 0;
}
