#pragma once
// The selected booster: the item whose store entry the interface is presenting. The
// pre-level buttons set it when they open the store; in-level boosters clear it when done.
#include <string>

class BoosterButton {
 public:
  static inline std::string boosterSelectedId;
};
