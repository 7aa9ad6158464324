#pragma once
// One bot play and what the statistics need of it. A play is fully named by its level, its
// seed and its policy: the same three replay it with chipfall-sim and the script of
// ScriptFor, so every figure in a report can be checked by hand.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sim_script.h"

namespace bot {

// best: the move that rates highest now; random: any move; goal: the move whose whole
// cascade, played in a copy of the board, rates highest.
enum class Policy { Best, Random, Goal };
const char* PolicyName(Policy p);
std::optional<Policy> PolicyFromName(std::string_view name);

// How a play ended. The bot says no to every offer of more moves or time, so a play that
// neither wins nor loses within its budget is stuck.
// Broken: an invariant of the board; Failed: any other error of the play.
enum class End { Win, Lose, Stuck, Broken, Failed, Crashed };

struct Task {
  int level = 0;
  uint64_t seed = 0;
  Policy policy = Policy::Best;
};

struct PlayRecord {
  Task task;
  End end = End::Lose;
  int stars = 0;   // of a win; 0 otherwise
  int score = 0;
  double left = 0;  // moves or seconds left when won
  double seconds = 0;  // game time of the play
  std::string detail;  // the broken invariant, the error or the signal
};

// As many drags as any level can use; a play ends with its level, its offer or its budget.
constexpr int kAutoMoves = 1000;

// The script of a play: one `auto` action of the policy that declines every offer.
sim::Action ActionFor(Policy policy);
std::string ScriptFor(Policy policy);  // {"actions": [...]} for chipfall-sim --script

// Game seconds a play of the level may take before it counts as stuck: room for every
// move's cascades and for the moves left turned into bombs after a win.
double BudgetFor(int level);

// Plays the task in this process (the pack is loaded).
PlayRecord PlayOne(const Task& task, bool checkInvariants);

}  // namespace bot
