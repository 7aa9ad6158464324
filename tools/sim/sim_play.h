#pragma once
// One level played headless exactly as the game plays it: the scene "Game" with all its
// routines, the player's gestures through the mouse path of the swap input, a fixed 60
// frames per second on a 720 x 1280 screen, a store in memory, a clock that starts at a
// given moment and runs with game time, and no advertisement ever loaded. The same options
// give the same result, also when one process plays many times (chipfall-sim plays once,
// a bot plays thousands).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/datetime.h"
#include "engine/result.h"
#include "engine/store.h"
#include "sim_script.h"

namespace sim {

struct PlayOptions {
  int level = 1;  // of the registered pack (Level::all())
  uint64_t seed = 1;
  std::vector<Action> actions;
  // Filled into the store as a device would hold it; none: a fresh profile at `level`.
  std::optional<std::vector<engine::KeyValueStore::Entry>> store;
  engine::DateTime now = DefaultNow();
  double maxSeconds = 600;  // of game time since the start, actions included
  // The board's rules (session/board_invariants.h) after every frame; the first broken one
  // ends the play with the error "level L, seed S, frame F: broken invariant: ...".
  bool checkInvariants = false;
  // Every frame drawn, as in the window, so everything that only shows (effects and their
  // sounds) runs too; a play is the same either way (tests/e2e/golden_plays_test.cpp).
  bool drawn = false;
  // Called after every frame, in the play's world (a test hands over to another play there).
  std::function<void()> afterFrame;
  // The screen the play is shown on. An 18-wide board is in view only on a landscape one.
  int screenWidth = 720;
  int screenHeight = 1280;

  static engine::DateTime DefaultNow();  // 2026-01-01T00:00:00Z
};

struct CellState {
  std::optional<std::string> chip;   // chipType of the chip the cell's holder owns
  std::optional<int> id;             // its colour as it stands
  int powerId = 0;
  std::optional<std::string> block;  // the blocker's component type
  std::optional<int> level;          // the blocker's level, when it has levels
  int jelly = 0;
  int wood = 0;  // levels left
  bool gold = false;
};

struct BoardState {
  int width = 0;
  int height = 0;
  std::vector<std::vector<std::optional<CellState>>> rows;  // top row first; none: no cell
};

enum class Outcome { Win, Lose, Playing };

struct PlayResult {
  int level = 0;
  uint64_t seed = 0;
  std::array<int, 6> colorMask{};
  Outcome outcome = Outcome::Playing;
  int stars = 0;
  int score = 0;
  std::optional<int> movesLeft;    // moves levels
  std::optional<double> timeLeft;  // time levels
  // Moves or seconds left in the frame the goal was reached, before any went into bombs.
  std::optional<double> leftAtGoal;
  int movesMade = 0;               // swaps that cost a move
  int swapsRejected = 0;           // swaps that played "SwapFailed"
  int eventCount = 0;
  long frames = 0;
  double seconds = 0;
  BoardState board;
  std::vector<std::string> pages;   // every page shown, in order
  std::vector<std::string> sounds;  // every effect group that played, in order
  std::vector<engine::KeyValueStore::Entry> store;  // sorted by key
  std::vector<std::string> log;
};

// Registers the pack's levels in place of any registered before, as the game does: a pack
// with any fault registers nothing.
// Ok: the warning lines; error: the first fault, as its one line.
engine::Result<std::vector<std::string>> LoadPack(const std::string& path);

// Plays options.level. Errors are one line each: a level that is not registered, a cell off
// the board, a button that never became pressable, a scene that did not load.
engine::Result<PlayResult> Play(const PlayOptions& options);

}  // namespace sim
