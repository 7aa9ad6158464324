#pragma once
// The end of a level: on a win the moves or seconds left become bombs, every special piece
// left goes off, and the profile keeps the score and the next level; on a loss the board
// goes and "YouLose" is shown.
#include "board/chip.h"
#include "engine/component.h"
#include "engine/routine.h"

class PlayState;
class SessionPages;

class LevelEnd {
 public:
  // The result page's routine is the owner's.
  LevelEnd(engine::Component& owner, PlayState& state, SessionPages& pages) : owner_(owner), state_(state), pages_(pages) {}

  // Waits for a watcher to finish, then plays the win (moves or seconds left become bombs,
  // every special piece goes off, the result page) or the loss.
  engine::Routine BaseSession();
  // The pieces on the board go off, then the moves or seconds left (a bomb for each move or
  // three seconds, and one more) become bombs that go off in turn.
  engine::Routine BurnLastMovesToPowerups();
  // Sets off the special pieces on the board one at a time until none is left.
  engine::Routine CollapseAllPowerups();
  // Records the win in the profile and shows "YouWin".
  engine::Routine YouWin();
  // The profile keeps the level won (the next one opens) and the score as it stands, and is
  // written to the device at once. Again at the end of the show, for its bombs' points.
  void RecordWin();
  // The special pieces in the scene to set off; an area bomb between its two blasts is left
  // to go off again by itself.
  static ChipList FindPowerups();
  void ShowLosePopup();
  // "YouWinBestScore" (storing the score) when it beats the stored best, else "YouWin".
  void ShowYouWinPopup();

 private:
  engine::Component& owner_;
  PlayState& state_;
  SessionPages& pages_;
};
