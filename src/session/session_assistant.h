#pragma once
// The level in play: the session's state and its parts (the match resolver, the move
// search, the goal and limit watchers, the end of level, the hint and the shuffle), the
// routines of a level and the player's way out of it. The state is the only coordination
// between those routines.
#include <string>
#include <vector>

#include "board/level_goal.h"
#include "board/level_session.h"
#include "board/match_types.h"
#include "board/play_state.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "session/goal_watcher.h"
#include "session/hint.h"
#include "session/level_end.h"
#include "session/limit_watcher.h"
#include "session/match_resolver.h"
#include "session/move_search.h"
#include "session/session_pages.h"
#include "session/shuffle.h"
#include "engine/world.h"

class SessionAssistant : public engine::Component, public LevelSession {
 public:
  static inline engine::PerWorld<SessionAssistant*> main{nullptr};

  // Authored: what the offer of more moves or time charges in seeds when no pack of them is
  // held, and the catalogue's shape rules (sorted by priority when the controller wakes)
  // and special pieces.
  int extraMovesPrice = 60;
  int extraTimePrice = 60;
  bool squareCombination = true;
  std::vector<ShapeRule> combinations;
  std::vector<PieceEntry> powerups;

  PlayState state;
  SessionPages pages{*this};
  MatchResolver matches{state, combinations};
  MoveSearch moves;
  LevelEnd end{*this, state, pages};
  GoalWatcher goal{state, end};
  LimitWatcher limits{state, pages, extraMovesPrice, extraTimePrice};
  Hint hint{state, moves};
  Shuffle shuffle{state, moves, matches, end};

  // Prepares main's state for a new level from LevelProfile::main().
  static void Reset();
  // The board builder's start of a level: off and reset while the board is built, then on
  // and playing it.
  void PrepareLevel() override;
  void PlayLevel() override;
  std::string GetTargetModeName() const;

  // Play of the board just built: whatever still ran on the controller stops, and the
  // routines of the level start.
  void StartSession(FieldTarget sessionType, Limitation limitationType);
  // Navigation, bound to interface buttons; dropped while a panel animates.
  void PlayNextLevel();
  void RestartLevel();
  void Quit();

  // Resolves the board's matches once a frame while a level is in play.
  engine::Routine FindingSolutionsRoutine();
  // Lets weed and jelly spread after each swap that broke none, once the board is still.
  engine::Routine SpreadRoutine();
  // Removes the board and loads level n once the interface is still. The navigation
  // commands start it as the controller's only routine.
  engine::Routine PlayLevelRoutine(int level);
  // Back to the level map, the board's camera gliding away first when it shows the board.
  engine::Routine QuitCoroutine();

  void Awake() override;
  void OnDestroy() override;
};
