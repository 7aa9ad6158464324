#pragma once
// A level's goal counted in the things a player sees: one part per kind of piece the goal asks
// for (a part per colour of a colour goal), each with its picture and its words. What the goal
// asks at the start comes from the level's record; what is left comes from the board in play.
#include <array>
#include <string>
#include <vector>

#include "board/level_goal.h"

class LevelProfile;
class PlayState;

struct GoalPart {
  std::string sprite;  // the picture beside the count
  std::string one;     // the words for one ("crate", "red", "point")
  std::string many;    // and for more ("crates", "red", "points")
  int count = 0;

  // "12 crates", "1 crate".
  std::string Counted() const;
};

// The goal at the level's start. A colour goal's record counts by colour label; colorMask
// (the session's, null: label i is colour i) says which colour each label is in this play.
std::vector<GoalPart> GoalAtStart(const LevelProfile& level, const std::array<int, 6>* colorMask);
// What is still missing now: the pieces left on the board, the sugar still to collect, the
// points still to score.
std::vector<GoalPart> GoalLeft(const LevelProfile& level, const PlayState& session);

// "Clear 24 jelly", "Destroy 15 red and 10 blue", "Reach 3000 points".
std::string GoalSentence(FieldTarget target, const std::vector<GoalPart>& parts);
// "5 jelly and 2 crates"; empty when nothing is missing.
std::string MissingText(const std::vector<GoalPart>& parts);
