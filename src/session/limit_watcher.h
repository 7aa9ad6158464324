#pragma once
// The level's limit, a number of moves or of seconds, and what happens when it runs out
// before the goal: the offer of more ("NoMoreMoves") bought with a pack or with seeds, or
// the end.
#include "engine/routine.h"

class PlayState;
class SessionPages;

class LimitWatcher {
 public:
  // What one purchase of the offer adds.
  static constexpr int extraMoves = 5;
  static constexpr float extraSeconds = 15;

  // The prices in seeds are the session's authored ones, read when the offer is taken.
  LimitWatcher(PlayState& state, SessionPages& pages, const int& movesPrice, const int& timePrice)
      : state_(state), pages_(pages), movesPrice_(movesPrice), timePrice_(timePrice) {}

  // Once the moves or seconds run out on a still board, the offer of more ("NoMoreMoves")
  // stays open until Continue; then play goes on or the limit is over.
  engine::Routine MovesLimitation();
  engine::Routine TimeLimitation();
  // The offer's choices, for the level's own limit while it is in play: a held pack is
  // used first, else the price is paid in seeds and play goes on at once. A player short
  // of seeds is shown the store; the offer waits meanwhile.
  void AddExtraMoves();
  void AddExtraTime();
  void Continue();
  // The share of the limit left, 1 for a level without one.
  float GetResource() const;

 private:
  // A pack of the item, else its price in seeds; short of seeds, the store is shown.
  bool PayForMore(const char* item, int price);

  PlayState& state_;
  SessionPages& pages_;
  const int& movesPrice_;
  const int& timePrice_;
};
