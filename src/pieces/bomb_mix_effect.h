#pragma once
// Two special pieces swapped into each other do not go off one after the other: the swap
// hands them to this table, which names the combined effect they become. BombMixEffect is
// also the base of every effect component: it owns the effect's chip, which stands in the
// cell while the effect works, and a lock that keeps blasts from destroying it meanwhile.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "board/piece_matching.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "pieces/play_pause.h"
#include "engine/world.h"

class Chip;
class ChipHolder;

// Two piece kinds (chipType names); the same pair in either order.
struct BombPair {
  std::string a;
  std::string b;
  bool operator==(const BombPair& o) const { return (a == o.a && b == o.b) || (a == o.b && b == o.a); }
};

template <>
struct std::hash<BombPair> {
  size_t operator()(const BombPair& p) const noexcept {
    return std::hash<std::string>{}(p.a) + std::hash<std::string>{}(p.b);
  }
};

class BombMixEffect : public engine::Component {
 public:
  // Pair to the template of the effect it becomes.
  static inline engine::PerWorld<std::unordered_map<BombPair, std::string>> data;

  engine::Ref<Chip> chip;
  bool destroyingLock = true;
  int sx = 0;  // the effect's cell, once it has taken it
  int sy = 0;

  // Fills the table; a second call changes nothing.
  static void Initialize();
  static bool ContainsPair(std::string_view pa, std::string_view pb);
  static bool ContainsPair(const BombPair& pair);
  // The pair's effect made from its template, its chip coloured `id` and set into the
  // holder. A piece still standing there (the plain chip of a colour-bomb mix) is part of
  // the mix and leaves the board as the swapped pieces do. Nothing for a pair outside the
  // table.
  static void Mix(const BombPair& pair, ChipHolder* holder, int id);

  Chip* GetChip();
  Chip* SetChip(int id);
  // The answer to "DestroyChipFunction": ignored while locked; otherwise the effect's chip
  // leaves its cell and the effect goes.
  void DestroyChipFunction();

  // Starts the effect's work on its first frame.
  void Start() override;
  // Removed mid-work, the effect gives back what it holds of the session.
  void OnDestroy() override;
  const engine::MessageTable* Messages() const override;

 protected:
  // The effect's work; the base has none.
  virtual engine::Routine Work();
  // Waits (after one frame, when asked) until the chip has a cell, then stands on it and
  // keeps it in sx, sy.
  engine::Routine TakePlace(bool nextFrameFirst);
  // Waits while play is paused or a swap runs.
  static engine::Routine WaitForPlay();
  // Waits while the default clip plays, then unlocks and removes the effect.
  engine::Routine Finish();

  PieceMatching matching_;  // the session's matching count, for the effects that hold it
  PlayPause pause;          // play paused, for the colour-bomb mixes
};
