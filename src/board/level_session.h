#pragma once
// The session as the board builder starts a level (FieldAssistant::StartLevel): switched off
// and reset before the board of LevelProfile::main() is built, then playing it. The session
// answers Current(), so the board knows no session.
#include "engine/world.h"

class PlayState;

class LevelSession {
 public:
  using Finder = LevelSession* (*)();
  // Off, with its state back at the start of the level in LevelProfile::main().
  virtual void PrepareLevel() = 0;
  // On again, and the level's routines started on the board just built.
  virtual void PlayLevel() = 0;

  // The session of the level in play, or null without one.
  static LevelSession* Current() { return current_() ? current_()() : nullptr; }
  // How Current() finds it; the session sets this once it exists.
  static void SetFinder(Finder finder) { current_() = finder; }

 protected:
  ~LevelSession() = default;

 private:
  // Each world's session sets its own when it wakes.
  static inline engine::PerWorld<Finder> current_{nullptr};
};
