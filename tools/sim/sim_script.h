#pragma once
// What a headless play is told to do: the player's actions of a script, and the stored
// keys a player's device would hold. Both are read from JSON here, with one error line for
// anything that is not exactly right, so a play never starts from half a script.
#include <string>
#include <vector>

#include "board/level_profile.h"
#include "board/side.h"
#include "engine/result.h"
#include "engine/store.h"

namespace sim {

enum class ActionKind { Swap, Tap, Wait, Press, AutoBest, AutoRandom, AutoGoal };

struct Action {
  ActionKind kind = ActionKind::Wait;
  int x = 0;  // Swap, Tap: board cell, x from the left
  int y = 0;  //             y from the bottom
  Side side = Side::Null;  // Swap: Left, Right, Top or Bottom
  double seconds = 0;      // Wait
  std::string name;        // Press: the button's object name
  int moves = 0;           // AutoBest, AutoRandom, AutoGoal: at most this many drags
  bool decline = false;    //   and say no to every offer of more moves or time
};

// {"actions": [ ... ]}; `file` names the text in the error line.
engine::Result<std::vector<Action>> ParseScript(const std::string& text, const std::string& file);

// {"key": integer or text, ...}: integers become integer entries, texts text entries.
engine::Result<std::vector<engine::KeyValueStore::Entry>> ParseStoreJson(const std::string& text,
                                                                         const std::string& file);

// Empty when every cell the actions name lies on the level's board rectangle; else the line.
std::string CheckCells(const std::vector<Action>& actions, const LevelProfile& level);

}  // namespace sim
