#pragma once
// What happens on the board, told to whatever shows it: effects, their sounds, the welcome.
// Listeners only look. Nothing that plays may change or wait on what they do, so a run with
// none of them (headless) plays exactly as one with all of them.
#include <vector>

#include "board/side.h"
#include "engine/math.h"
#include "engine/messages.h"
#include "engine/ref.h"
#include "engine/world.h"

class Cell;
class Chip;

enum class BlastKind {
  Line,    // a line bomb: along its row, its column or both
  Area,    // an area bomb: the cells within `reach`
  Colour,  // a colour bomb or a mix with one: bolts to every chip of a colour
  Mix,     // two line or area bombs swapped together
};

struct Blast {
  BlastKind kind = BlastKind::Area;
  engine::Vec2 at;     // world
  int colour = -1;     // 0..5, or none
  bool across = false, down = false;  // Line and Mix
  int reach = 1;       // cells from `at`
};

struct BoardEvents {
  // A chip's own destruction started: where it is and its colour (0..5; other ids have none).
  static inline engine::PerWorld<engine::Notification<engine::Vec2, int>> chipCleared;
  static inline engine::PerWorld<engine::Notification<const Blast&>> blast;
  // A match made a special piece (Chip::powerId) of a colour at a place.
  static inline engine::PerWorld<engine::Notification<engine::Vec2, int, int>> pieceMade;
  // One pass of the match resolution took `count` matches, the best of them around a place.
  static inline engine::PerWorld<engine::Notification<int, engine::Vec2>> matched;
  // A chip came to rest after travelling at `speed` world units a second towards `heading`.
  static inline engine::PerWorld<engine::Notification<Chip&, float, engine::Vec2>> chipLanded;
  // A generator's new chip comes into its cell across that side of it.
  static inline engine::PerWorld<engine::Notification<Chip&, const Cell&, Side>> chipEntering;
  // The hint flashes these chips (one possible match) until something happens on the board.
  static inline engine::PerWorld<engine::Notification<const std::vector<engine::Ref<Chip>>&>> hinted;
  // A level's board has been built.
  static inline engine::PerWorld<engine::Notification<>> boardBuilt;
};
