#pragma once
// Marks an overlay that pauses the level while it is up (the pause page, the shops, the offer,
// the level's banner): the level's clock stands still while any is active. One that also
// freezes play (the pause page) stops the game's time itself, so the board waits too.
#include <cstdint>

#include "engine/component.h"
#include "engine/world.h"

class GamePauseObject : public engine::Component {
 public:
  static inline engine::PerWorld<int32_t> activeObjectsCount{0};
  static inline engine::PerWorld<int32_t> freezingCount{0};  // the active ones that freeze play

  bool freezesPlay = false;

  bool status() const { return status_; }
  void SetStatus(bool status);

  void OnEnable() override { SetStatus(true); }
  void OnDisable() override { SetStatus(false); }

 private:
  bool status_ = false;
};
