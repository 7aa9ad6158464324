#pragma once
// A level's goal and its limit, and the names level packs write them by.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

enum class FieldTarget : int32_t {
  None = 0,       // reach a score
  Jelly = 1,      // clear all jelly
  Block = 2,      // break all blocks
  Color = 3,      // collect chips of each colour
  SugarDrop = 4,  // bring sugar chips to the exits
  Wood = 5,       // clear all wood
  Gold = 6,       // free all gold
  Weed = 7,       // clear all weed
  Chest = 8,      // open all chests
};

enum class Limitation : int32_t {
  Moves = 0,
  Time = 1,
};

// Names in value order, case as written.
std::span<const std::string_view> FieldTargetNames();
std::span<const std::string_view> LimitationNames();
std::optional<FieldTarget> FieldTargetFromName(std::string_view name);
std::optional<Limitation> LimitationFromName(std::string_view name);
