/*
 * Turns a level's goal into a list of parts, each with a picture name, its words and a count, and
 * turns such lists into text. GoalAtStart counts from the level record, while GoalLeft mostly
 * counts live objects or subtracts the session's progress, so it needs the board in place. A
 * colour goal gives one part per colour asked for; the other goals give a single part. The text
 * functions accept either list.
 */
#include "ui/goal_parts.h"

#include <algorithm>

#include "blockers/block.h"
#include "blockers/chest.h"
#include "blockers/jelly.h"
#include "blockers/weed.h"
#include "blockers/weed_gold.h"
#include "blockers/wood_block.h"
#include "board/cell.h"
#include "board/chip.h"
#include "board/level_profile.h"
#include "board/play_state.h"
#include "engine/scene.h"

namespace {

// The record's cells inside the board that pass `test`.
template <class F>
int CellsWhere(const LevelProfile& level, F test) {
  // The loops stop at maxSize even if the record states a larger board, and the test runs only for
  // positions where the record has a cell.
  int count = 0;
  for (int y = 0; y < std::min(level.height, LevelProfile::maxSize); ++y)
    for (int x = 0; x < std::min(level.width, LevelProfile::maxSize); ++x)
      if (level.GetCell(x, y) && test(x, y)) ++count;
  return count;
}

template <class T>
int OnBoard() {
  return static_cast<int>(engine::Scene::FindAll<T>().size());
}

// Colour uses one id to index both this table and Chip::chipTypes, so their orders must agree for
// the word to fit the picture.
const char* const kColourWords[6] = {"red", "green", "blue", "yellow", "purple", "orange"};

// The part of a goal that counts one kind of piece, without its count.
GoalPart Kind(FieldTarget target) {
  // A colour goal has no single picture or word, so it falls out to the empty part; its parts are
  // built by Colour instead.
  switch (target) {
    case FieldTarget::None: return {"ScoreStarFull", "point", "points"};
    case FieldTarget::Jelly: return {"UnderlayJelly", "jelly", "jelly"};
    case FieldTarget::Block: return {"BlockLevel1", "crate", "crates"};
    case FieldTarget::SugarDrop: return {"ChipSugar", "sugar chip", "sugar chips"};
    case FieldTarget::Wood: return {"UnderlayWood1", "wood", "wood"};
    case FieldTarget::Gold: return {"UnderlayGold", "cell to turn gold", "cells to turn gold"};
    case FieldTarget::Weed: return {"BlockerWeed", "weed", "weed"};
    case FieldTarget::Chest: return {"ChestLevel1", "chest", "chests"};
    case FieldTarget::Color: break;
  }
  return {};
}

// The id must be 0 to 5, since neither table lookup checks it; the callers loop over exactly that
// range.
GoalPart Colour(int id, int count) {
  return {"Chip" + Chip::chipTypes[static_cast<size_t>(id)], kColourWords[id], kColourWords[id], std::max(count, 0)};
}

GoalPart Of(FieldTarget target, int count) {
  GoalPart part = Kind(target);
  // Overshooting a goal gives a negative remainder: 5000 points asked and 6200 scored is -1200,
  // stored as 0 and so treated as done.
  part.count = std::max(count, 0);
  return part;
}

// Three items read "3 red, 2 blue and 1 green", two are joined by "and" alone, and an empty list
// gives an empty string.
std::string JoinedWithAnd(const std::vector<std::string>& items) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += i + 1 == items.size() ? " and " : ", ";
    out += items[i];
  }
  return out;
}

}  // namespace

std::string GoalPart::Counted() const { return std::to_string(count) + " " + (count == 1 ? one : many); }

std::vector<GoalPart> GoalAtStart(const LevelProfile& level, const std::array<int, 6>* colorMask) {
  const FieldTarget target = level.target;
  switch (target) {
    case FieldTarget::None: return {Of(target, level.thirdStarScore)};  // a score level is won at three stars
    case FieldTarget::Jelly: return {Of(target, CellsWhere(level, [&](int x, int y) { return level.GetJelly(x, y) > 0; }))};
    case FieldTarget::Block: {
      // Codes 1 to 3 each count as one crate, whatever the code. Weed and chests share the same
      // block field under other codes, so the range must stay closed at both ends.
      auto crate = [&](int x, int y) { return level.GetBlock(x, y) >= 1 && level.GetBlock(x, y) <= 3; };
      return {Of(target, CellsWhere(level, crate))};
    }
    case FieldTarget::SugarDrop: return {Of(target, level.targetSugarDropsCount)};
    case FieldTarget::Wood: return {Of(target, CellsWhere(level, [&](int x, int y) { return level.GetWood(x, y) > 0; }))};
    case FieldTarget::Gold: {
      const int cells = CellsWhere(level, [](int, int) { return true; });
      // Only cells not yet gold are asked for: 81 cells with 12 gold ones in the record leave 69.
      return {Of(target, cells - CellsWhere(level, [&](int x, int y) { return level.GetWeedGold(x, y) > 0; }))};
    }
    case FieldTarget::Weed: return {Of(target, CellsWhere(level, [&](int x, int y) { return level.GetBlock(x, y) == 4; }))};
    case FieldTarget::Chest: {
      // A chest on a cell whose record names a chip holds nothing, and those are the ones to open.
      auto empty = [&](int x, int y) { return level.GetBlock(x, y) >= 6 && level.GetBlock(x, y) <= 9 && level.GetChip(x, y) != 0; };
      return {Of(target, CellsWhere(level, empty))};
    }
    case FieldTarget::Color: {
      std::array<int, 6> byColour{};
      for (int label = 0; label < 6; ++label) {
        // The mask translates a label of the record into a colour id. If label 0 asks for 20 and
        // its mask entry is 3, the 20 go to yellow. Labels mapped to the same id add up, and ids
        // outside 0 to 5 are dropped. Without a mask the label itself is the id.
        const int id = colorMask ? (*colorMask)[static_cast<size_t>(label)] : label;
        if (id >= 0 && id < 6) byColour[static_cast<size_t>(id)] += level.countOfEachTargetCount[label];
      }
      std::vector<GoalPart> parts;
      // Parts come out in id order, whatever the order of the labels, and colours with nothing to
      // collect are left out.
      for (int id = 0; id < 6; ++id)
        if (byColour[static_cast<size_t>(id)] > 0) parts.push_back(Colour(id, byColour[static_cast<size_t>(id)]));
      return parts;
    }
  }
  return {};
}

std::vector<GoalPart> GoalLeft(const LevelProfile& level, const PlayState& session) {
  const FieldTarget target = level.target;
  switch (target) {
    case FieldTarget::None: return {Of(target, level.thirdStarScore - session.score)};
    case FieldTarget::Jelly: return {Of(target, OnBoard<Jelly>())};
    case FieldTarget::Block: return {Of(target, OnBoard<Block>())};
    case FieldTarget::SugarDrop: return {Of(target, level.targetSugarDropsCount - session.targetSugarDropsCount)};
    case FieldTarget::Wood: return {Of(target, OnBoard<WoodBlock>())};
    // The live form of the same subtraction: cells on the board less the gold pieces lying on
    // them.
    case FieldTarget::Gold: return {Of(target, static_cast<int>(Cell::all().size()) - OnBoard<WeedGold>())};
    case FieldTarget::Weed: return {Of(target, OnBoard<Weed>())};
    case FieldTarget::Chest: {
      const std::vector<Chest*> chests = engine::Scene::FindAll<Chest>();
      // Chests with any other chipId are not part of the goal and stay out of the count.
      return {Of(target, static_cast<int>(std::count_if(chests.begin(), chests.end(), [](const Chest* c) { return c->chipId == 0; })))};
    }
    case FieldTarget::Color: {
      // Every colour the goal asked for stays listed, at 0 once collected.
      std::vector<GoalPart> parts;
      // GoalAtStart decides which colours are listed, using the session's own mask so that the ids
      // agree with the session's counts. A part carries no id, so it is found again by its picture
      // name, which relies on the chip type names being distinct.
      for (const GoalPart& asked : GoalAtStart(level, &session.colorMask))
        for (int id = 0; id < 6; ++id)
          if (asked.sprite == "Chip" + Chip::chipTypes[static_cast<size_t>(id)])
            parts.push_back(Colour(id, session.countOfEachTargetCount[static_cast<size_t>(id)]));
      return parts;
    }
  }
  return {};
}

std::string GoalSentence(FieldTarget target, const std::vector<GoalPart>& parts) {
  std::vector<std::string> counted;
  for (const GoalPart& part : parts) counted.push_back(part.Counted());
  const std::string what = JoinedWithAnd(counted);
  switch (target) {
    case FieldTarget::None: return "Reach " + what;
    case FieldTarget::Jelly:
    case FieldTarget::Wood:
    case FieldTarget::Weed: return "Clear " + what;
    case FieldTarget::Block: return "Break " + what;
    case FieldTarget::Color: return "Destroy " + what;
    case FieldTarget::SugarDrop: return "Collect " + what;
    case FieldTarget::Gold:
      // Built from the bare count because the counted words already end in "to turn gold", which
      // would repeat the verb here. The first part is read only once the list is known not to be
      // empty.
      return parts.empty() ? "Turn every cell gold" : "Turn " + std::to_string(parts[0].count) + (parts[0].count == 1 ? " cell" : " cells") + " gold";
    case FieldTarget::Chest: return "Open " + what;
  }
  return {};
}

// Lists just the parts still open, so the result is empty when every count has reached 0.
std::string MissingText(const std::vector<GoalPart>& parts) {
  std::vector<std::string> missing;
  for (const GoalPart& part : parts)
    if (part.count > 0) missing.push_back(part.Counted());
  return JoinedWithAnd(missing);
}
