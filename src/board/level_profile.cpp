/*
 * Turns on generators along the top row and sugar drops along the bottom one; writing a clone's
 * grids changes its source's too.
 */
#include "board/level_profile.h"

LevelProfile::LevelProfile() {
  for (int x = 0; x < maxSize; ++x) {
    generator[Index(x, 0)] = true;
    sugarDrop[Index(x, maxSize - 1)] = true;
  }
}

LevelProfile LevelProfile::GetClone() const {
  LevelProfile clone(*this);
  clone.levelID = 0;
  return clone;
}
