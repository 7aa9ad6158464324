#pragma once
// The level in play as the board's pieces, blockers and displays see it: the moves or
// seconds left, the score, the board's generation, the swaps made, the colours still to
// collect, and whether the level plays and its board is still. The session owns the one of
// the level in play; everything below the session reaches it through Current(), which the
// session answers, so nothing here knows the session.
#include <array>
#include <vector>

#include "board/match_types.h"
#include "engine/world.h"

namespace engine {
class Component;
}
class LevelProfile;

class PlayState {
 public:
  using Finder = PlayState* (*)();
  // The state of the session in play, or null without one.
  static PlayState* Current() { return current_() ? current_()() : nullptr; }
  // How Current() finds it; the session sets this once it exists.
  static void SetFinder(Finder finder) { current_() = finder; }

  // The points a matched chip scores.
  static constexpr int scoreC = 30;

  int movesCount = 0;
  float timeLeft = 0;
  int score = 0;
  int stars = 0;
  int eventCount = 0;  // the board's generation number
  int swapEvent = 0;   // swaps that stood
  int animate = 0;     // swap animations in progress
  int lastMovementId = 0;
  std::array<int, 6> countOfEachTargetCount{};  // chips of each colour still to collect
  std::array<int, 6> colorMask{};               // this play's colour of each colour label
  int targetSugarDropsCount = 0;                 // sugar chips delivered
  int blockCountTotal = 0;
  int weedGoldCountTotal = 0;
  int overCount = 0;  // limits run out over the whole run of the game; never reset
  const std::vector<PieceEntry>* pieces = nullptr;  // the session's authored special pieces

  bool isPlaying = false;
  bool isShuffle = false;
  bool wait = false;  // the offer of more moves or time waits for an answer
  bool outOfLimit = false;
  bool reachedTheTarget = false;
  bool targetRoutineIsOver = false;
  bool limitationRoutineIsOver = false;

  // The component holding this state is active and enabled: the session is switched off
  // while a board is built, and no chip falls in meanwhile.
  bool Live() const;
  void SetHolder(const engine::Component* holder) { holder_ = holder; }

  // Back to the start of a level: moves and seconds from the record (kept without one),
  // every other counter of a level cleared.
  void Reset(const LevelProfile* level);

  // Pieces acting on the board. A piece adds 1 when its work starts and takes 1 when it
  // ends (PieceMatching); the count never goes below zero.
  int matching() const { return matching_; }
  void SetMatching(int value);

  // Playing, and every chip on the board at rest.
  bool CanIAnimate() const;
  bool CanIWait() const { return CanIAnimate(); }
  bool CanIMatch() const { return isPlaying && animate == 0; }
  bool CanIGravity() const { return isPlaying && animate == 0 && matching_ == 0; }
  void EventCounter() { ++eventCount; }
  // A chip that comes to rest takes the next number: the newest is where a match's piece goes.
  int GetMovementID() { return ++lastMovementId; }
  int GetMovesCount() const { return movesCount; }

 private:
  // Each world's session sets its own when it wakes.
  static inline engine::PerWorld<Finder> current_{nullptr};

  const engine::Component* holder_ = nullptr;
  int matching_ = 0;
};
