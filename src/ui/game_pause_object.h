#pragma once
// Marks an overlay that would pause the game while it is up: activeObjectsCount is the
// number of such objects active now.
#include <cstdint>

#include "engine/component.h"

class GamePauseObject : public engine::Component {
 public:
  static inline int32_t activeObjectsCount = 0;

  bool status() const { return status_; }
  void SetStatus(bool status);

  void OnEnable() override { SetStatus(true); }
  void OnDisable() override { SetStatus(false); }

 private:
  bool status_ = false;
};
