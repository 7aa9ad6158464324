/*
 * Turns a task into one simulated play and its result into a PlayRecord. ActionFor gives the
 * simulator its instructions, BudgetFor its time limit, and PlayOne runs the play and sorts the
 * result into an End. Levels are looked up in Level::all(), so the pack must be loaded before a
 * play starts.
 */
#include "bot_play.h"

#include <algorithm>

#include "board/level.h"
#include "sim_play.h"

namespace bot {

const char* PolicyName(Policy p) {
  switch (p) {
    case Policy::Best: return "best";
    case Policy::Random: return "random";
    case Policy::Goal: return "goal";
  }
  return "best";
}

std::optional<Policy> PolicyFromName(std::string_view name) {
  // Compares with PolicyName, so both directions share one spelling; a new policy must also join
  // this list to be recognised.
  for (Policy p : {Policy::Best, Policy::Random, Policy::Goal})
    if (name == PolicyName(p)) return p;
  return std::nullopt;
}

sim::Action ActionFor(Policy policy) {
  sim::Action a;
  switch (policy) {
    case Policy::Best: a.kind = sim::ActionKind::AutoBest; break;
    case Policy::Random: a.kind = sim::ActionKind::AutoRandom; break;
    case Policy::Goal: a.kind = sim::ActionKind::AutoGoal; break;
  }
  a.moves = kAutoMoves;
  a.decline = true;
  return a;
}

// The same instructions as ActionFor, written as a JSON script; the two must be changed together.
std::string ScriptFor(Policy policy) {
  return std::string(R"({"actions": [{"auto": ")") + PolicyName(policy) + R"(", "moves": )" +
         std::to_string(kAutoMoves) + R"(, "decline": true}]})";
}

// Grows with the level's own limit: 20 moves allow 60 + 15 * 20 = 360 seconds. A level not in the
// pack gets 0.
double BudgetFor(int level) {
  auto it = Level::all().find(level);
  if (it == Level::all().end()) return 0;
  const LevelProfile& p = it->second;
  if (p.limitation == Limitation::Time) return 60.0 + 3.0 * p.duration;
  return 60.0 + 15.0 * p.moveCount;
}

namespace {

// The stars the shown score earns once it has caught up with the final one.
int StarsOf(int level, int score) {
  const LevelProfile& p = Level::all().at(level);
  // Each comparison adds 0 or 1: with thresholds 100, 200 and 300, a score of 250 gives 2.
  return (score >= p.firstStarScore) + (score >= p.secondStarScore) + (score >= p.thirdStarScore);
}

}  // namespace

PlayRecord PlayOne(const Task& task, bool checkInvariants) {
  PlayRecord r;
  r.task = task;
  sim::PlayOptions o;
  o.level = task.level;
  o.seed = task.seed;
  o.actions = {ActionFor(task.policy)};
  o.maxSeconds = BudgetFor(task.level);
  o.checkInvariants = checkInvariants;
  engine::Result<sim::PlayResult> played = sim::Play(o);
  if (!played) {
    r.detail = played.error();
    // Only the wording of the error tells a broken invariant from other failures, so this text
    // must match the simulator's message.
    r.end = r.detail.find(": broken invariant: ") != std::string::npos ? End::Broken : End::Failed;
    return r;
  }
  const sim::PlayResult& p = *played;
  r.score = p.score;
  r.seconds = p.seconds;
  if (p.outcome == sim::Outcome::Win) {
    r.end = End::Win;
    r.stars = std::max(p.stars, StarsOf(task.level, p.score));
    r.left = p.leftAtGoal.value_or(0);
  } else if (p.outcome == sim::Outcome::Lose) {
    r.end = End::Lose;
  } else {
    r.end = End::Stuck;
  }
  return r;
}

}  // namespace bot
