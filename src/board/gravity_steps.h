#pragma once
// One budget of chip moves per frame, shared by gravity, teleports and generators. Every
// driver acts at most once a frame, so a sound board never comes near it; it is there so a
// layout that keeps handing chips round (a teleport cycle, overlapping cells, gravity codes
// that face each other) costs a bounded amount of work per frame, and the rest of the moves
// wait for the next one.
#include <cstddef>

class GravitySteps {
 public:
  // Per cell of the board, plus a floor for tiny boards.
  static constexpr int kPerCell = 8;
  static constexpr int kFloor = 64;

  // True, counting one move, while this frame's budget lasts. The first refusal on a board
  // writes one log line.
  static bool Take();
  // Moves counted in the current frame.
  static int taken();
  // A new board or a changed one: the log line may be written again.
  static void Reset();

 private:
  static int Limit();
};
