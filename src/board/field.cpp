/*
 * Sets up the grids of a level and turns its chip codes into final colours. FirstChipGeneration
 * works in passes that depend on their order: blocked cells are ruled out, random cells get labels
 * from 1 up, the labels move down to start at 0, and a shuffled mask maps them to colour ids.
 * Until the labels move down, 0 means a cell still waiting for its colour.
 */
#include "board/field.h"

#include <utility>
#include <vector>

#include "board/play_state.h"
#include "engine/random.h"

using engine::Random;

Field::Field(int w, int h)
    : width(w),
      height(h),
      cells(w, h),
      teleport(w, h),
      generator(w, h),
      sugarDrop(w, h),
      chips(w, h),
      powerUps(w, h),
      blocks(w, h),
      jellies(w, h),
      weedGolds(w, h),
      wood(w, h),
      wallsH(w, h),
      wallsV(w, h),
      bordersH(w, h),
      bordersV(w, h) {}

bool Field::SameAsNeighbour(int x, int y, int code) const {
  // Positions off the board read as 0, which equals no label, so edges put no limit on the choice.
  return code == GetChip(x, y + 1) || code == GetChip(x + 1, y) || code == GetChip(x, y - 1) ||
         code == GetChip(x - 1, y);
}

bool Field::MakesRunOfThree(int x, int y, int code) const {
  auto same = [&](int dx, int dy) { return GetChip(x + dx, y + dy) == code; };
  // For each axis the cell is tried as the end, the middle and the start of a run of three.
  return (same(-2, 0) && same(-1, 0)) || (same(-1, 0) && same(1, 0)) || (same(1, 0) && same(2, 0)) ||
         (same(0, -2) && same(0, -1)) || (same(0, -1) && same(0, 1)) || (same(0, 1) && same(0, 2));
}

void Field::NewRandomChip(int x, int y, bool unmatching) {
  if (!chips.Contains(x, y) || chips(x, y) == -1) return;
  int& code = chips(x, y);
  code = Random::Range(1, chipCount + 1);
  if (!unmatching) return;
  for (int draw = 1; SameAsNeighbour(x, y, code); ++draw) {
    // The first draw counts too, so the fallback comes once the 64th colour also equals a
    // neighbour. If no label is free of runs, that last draw stays.
    if (draw == maxColourDraws) {
      std::vector<int> safe;
      for (int c = 1; c <= chipCount; ++c)
        if (!MakesRunOfThree(x, y, c)) safe.push_back(c);
      if (!safe.empty()) code = safe[static_cast<size_t>(Random::Range(0, static_cast<int>(safe.size())))];
      return;
    }
    code = Random::Range(1, chipCount + 1);
  }
}

void Field::FirstChipGeneration() {
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) {
      int block = blocks(x, y);
      // Cells that do not exist and blockers other than 5 hold no chip.
      if (!cells(x, y) || (block > 0 && block != 5)) chips(x, y) = -1;
      if (block == 5 && chips(x, y) == -1) chips(x, y) = 0;  // a branch always wraps a chip
    }
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y)
      if (chips(x, y) == 0) NewRandomChip(x, y, true);
  auto isColour = [](int code) { return code != stoneCode && code != sugarCode; };
  // This must wait until all random cells are filled, since label 1 becomes 0 here. Stone and
  // sugar keep their codes.
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y)
      if (chips(x, y) > 0 && isColour(chips(x, y))) --chips(x, y);

  // One random cycle, so no label keeps its own number's colour.
  colorMask = {0, 1, 2, 3, 4, 5};
  // The upper bound of Range is exclusive, so i is never swapped with itself. If every draw gave
  // 0, the mask would end as 1, 2, 3, 4, 5, 0.
  for (int i = 5; i > 0; --i) std::swap(colorMask[static_cast<size_t>(i)], colorMask[static_cast<size_t>(Random::Range(0, i))]);
  if (PlayState::Current()) PlayState::Current()->colorMask = colorMask;

  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) {
      int& code = chips(x, y);
      // Labels past the six colours are not valid record codes; they stay as they are.
      if (code >= 0 && code < 6) code = colorMask[static_cast<size_t>(code)];
    }
}
