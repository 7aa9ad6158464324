#pragma once
// A first-time player's welcome: what has been shown is kept in the store under one key,
// so each part shows once, across restarts. The window build switches the welcome on; runs
// that draw nothing (headless plays, the bots) never see it, so it cannot change them.
#include <string>
#include <vector>
#include "engine/world.h"

class LevelProfile;

class Welcome {
 public:
  static inline engine::PerWorld<bool> enabled{false};
  static constexpr const char* kSeenKey = "WelcomeSeen";

  static bool Seen(const std::string& topic);
  // Marks it seen and saves the store at once: a welcome is not shown again after a crash.
  static void MarkSeen(const std::string& topic);

  // What a level's board brings to a player, in a fixed order: its goal and blockers
  // ("jelly", "crate", "weed" …), its pieces placed at the start ("bomb", "linebomb",
  // "colorbomb") and its board's rules ("gravity", "teleport", "border"). A level of a
  // score goal with none of these brings nothing.
  static std::vector<std::string> Topics(const LevelProfile& level);
};
