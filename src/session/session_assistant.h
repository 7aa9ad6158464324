#pragma once
// The level in play: its counters (moves, time, score, board events, swaps, colours still
// to collect) and the still-board tests every routine of a level waits on. The counters
// are the only coordination between those routines.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/level_goal.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

class Chip;
class Cell;

using ChipList = std::vector<engine::Ref<Chip>>;

class SessionAssistant : public engine::Component {
 public:
  // One match through a cell: the centre chip first, then the runs right, left, up, down.
  struct Solution {
    int count = 0;
    int goalValue = 0;
    int id = 0;
    std::vector<engine::Ref<Chip>> chips;
    int x = 0;
    int y = 0;
    bool v = false;
    bool h = false;
    bool q = false;
  };
  // One swap of two neighbouring cells the player could make, and what it is worth.
  struct Move {
    int fromX = 0;  // the left (across) or lower (up) cell
    int fromY = 0;
    int toX = 0;  // its right or upper neighbour
    int toY = 0;
    std::optional<Solution> solution;  // the better of the two matches the swap makes
    int goalValue = 0;
  };
  // One shape rule of the authored catalogue.
  struct Combinations {
    int priority = 0;
    std::string powerup;
    bool horizontal = true;
    bool vertical = true;
    bool square = false;
    int minCount = 4;
    std::string tag;
  };
  // One special piece of the authored catalogue.
  struct PowerUps {
    std::string name;
    std::string contentName;  // template name prefix
    bool color = true;        // the template name carries the colour name
    int levelEditorID = 0;
    std::string levelEditorName;
  };

  // What a level asks for: a test that holds once its goal is met, and the score it
  // needs besides.
  struct Goal {
    std::function<bool()> test;
    int score = 0;
  };

  static inline SessionAssistant* main = nullptr;

  // What the offer of more moves or time charges in seeds when no pack of them is held.
  int extraMovesPrice = 60;
  int extraTimePrice = 60;
  static constexpr int extraMoves = 5;
  static constexpr float extraSeconds = 15;

  int blockCountTotal = 0;
  int weedGoldCountTotal = 0;
  bool squareCombination = true;
  std::vector<Combinations> combinations;  // sorted by priority when the controller wakes
  std::vector<PowerUps> powerups;
  int overCount = 0;  // limits run out over the whole run of the game; never reset
  int animate = 0;    // swap animations in progress
  int lastMovementId = 0;
  int movesCount = 0;
  int swapEvent = 0;
  std::array<int, 6> countOfEachTargetCount{};
  float timeLeft = 0;
  int eventCount = 0;  // the board's generation number
  int score = 0;
  std::array<int, 6> colorMask{};
  int targetSugarDropsCount = 0;
  bool isPlaying = false;
  bool outOfLimit = false;
  bool reachedTheTarget = false;
  int stars = 0;
  bool targetRoutineIsOver = false;
  bool limitationRoutineIsOver = false;
  bool wait = false;
  static constexpr int scoreC = 30;
  bool isShuffle = false;

  // Pieces acting on the board. A piece adds 1 when its work starts and takes 1 when it
  // ends (PieceMatching); the count never goes below zero.
  int matching() const { return matching_; }
  void SetMatching(int value);

  // Prepares main's counters for a new level from LevelProfile::main.
  static void Reset();
  // Playing, and every chip on the board at rest.
  bool CanIAnimate() const;
  bool CanIWait() const { return CanIAnimate(); }
  bool CanIMatch() const { return isPlaying && animate == 0; }
  bool CanIGravity() const { return isPlaying && animate == 0 && matching_ == 0; }
  void EventCounter() { ++eventCount; }
  int GetMovementID() { return ++lastMovementId; }
  int GetMovesCount() const { return movesCount; }
  std::string GetTargetModeName() const;

  // One AnalyzeMatch per existing cell, in the order the scene lists the chip holders.
  std::vector<Solution> FindSolutions() const;
  // Resolves the best non-overlapping matches of the list, which is reordered in place;
  // nothing while a shuffle is under way.
  void MatchSolutions(std::vector<Solution>& solutions);
  // The shape rule a match of four or more makes its piece by; null when none fits.
  const Combinations* GetCombination(const Solution& solution) const;

  // Every useful swap on the board now, across pairs first, then up pairs, each by x then
  // y; not sorted. Empty without a level or with the board builder switched off.
  std::vector<Move> FindMoves();
  // Exchanges the chips of the move's two cells in the cell model only (no animation, no
  // counters, the chips' pictures stay); a second call undoes it. Nothing unless both
  // cells hold a chip.
  void TrialSwap(const Move& move);

  // The goal of this kind, with what it needs prepared now (the colours to collect, the
  // sugar count, the number of cells to cover in gold).
  Goal GoalTest(FieldTarget target);
  // Watches the goal every 0.3 s until it is met or the limit has run out for good.
  engine::Routine TargetSession(Goal goal);
  // The limit watchers: once the moves or seconds run out on a still board, the offer of
  // more ("NoMoreMoves") stays open until Continue; then play goes on or the limit is over.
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

  // After five seconds of a still board, the chips of the match of a best-rated move flash;
  // once per board generation.
  engine::Routine ShowingHintRoutine();
  void ShowHint();
  // Once the board has settled with no move left, shuffles it until it has one and no
  // match lies ready; a board no shuffle can help is lost after 101 passes.
  engine::Routine ShuffleRoutine();
  // f: shuffle even when a move exists.
  engine::Routine Shuffle(bool f);
  // One pass of random exchanges over the cells: sugar and stones stay where they are.
  void RawShuffle(const std::vector<engine::Ref<Cell>>& cells);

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
  ChipList FindPowerups() const;
  void ShowLosePopup();
  // "YouWinBestScore" (storing the score) when it beats the stored best, else "YouWin".
  void ShowYouWinPopup();

  // Play of the board just built: whatever still ran on the controller stops, and the
  // routines of the level start (defined in session_routines.cpp).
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

 private:
  // Shows the page now, or once no panel animates (a page asked for meanwhile would be
  // dropped); a later change of page cancels it.
  void ShowPageWhenStill(const std::string& page);
  // A pack of the item, else its price in seeds; short of seeds, the store is shown.
  bool PayForMore(const char* item, int price);
  engine::Routine ShowPageRoutine(std::string page, std::string from);

  // The goal is met: the flag the routines of the level end on, and the win recorded.
  void ReachTarget();

  int matching_ = 0;
};
