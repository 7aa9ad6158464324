#pragma once
// A copy of the board for looking one move ahead: what each cell holds and has under it,
// which cells are linked, where chips fall. A move played in the copy swaps its two chips,
// takes the runs of three or more, hits what they hit and lets the rest fall, over and over
// as the game's cascade would, and sums what every match was worth by the move rating (the
// same valuation the live board is rated by). Refills from generators are unknown chips,
// which match nothing, and special pieces go with their own cell only: the copy says what
// a move certainly sets off. The live board is never touched.
#include <array>
#include <cstdint>
#include <vector>

#include "session/goal_rating.h"
#include "session/session_assistant.h"

class BoardCopy {
 public:
  // The board in play as it stands; an empty copy without one.
  static BoardCopy OfLiveBoard();

  // The rating of every match the move sets off, its cascade included; a pair of pieces
  // that mix (no match to follow) keeps the move's own rating.
  int Play(const Move& move) const;

  enum class Kind : uint8_t { None, Plain, Special, Sugar, Stone, Unknown };
  enum class Blocker : uint8_t { None, Crate, Branch, Chest, Weed, Other };
  struct Spot {
    bool exists = false;
    Kind kind = Kind::None;
    int colour = -1;
    int powerId = 0;
    int blastValue = 0;  // a special piece's rating of its own blast, read off the live board
    Blocker blocker = Blocker::None;
    int blockerLevel = 0;  // a crate's or chest's levels left
    bool emptyChest = false;
    bool jelly = false;
    int wood = 0;
    bool gold = false;
    bool exit = false;
    bool generator = false;
    std::array<int, 4> near{-1, -1, -1, -1};  // linked neighbours: right, up, left, down
    int fall = -1;                            // where its chip falls
    int feed = -1;                            // the cell that feeds it
  };

  // For tests and tools that build a copy by hand: width x height spots, row by row from
  // the bottom, with the level's rules.
  BoardCopy(int width, int height, GoalRules rules);
  Spot& at(int x, int y) { return cells_[static_cast<size_t>(y * width_ + x)]; }
  // Links every spot to its straight neighbours, chips falling down.
  void LinkAsAGrid();

 private:
  BoardCopy() = default;
  int width_ = 0;
  int height_ = 0;
  GoalRules rules_;
  std::vector<Spot> cells_;
};
