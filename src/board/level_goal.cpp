/*
 * Maps goal and limit names to enum values by position: a name's index in its table is the enum's
 * number, so the tables must keep the order of the enums. Lookup is exact, case included, and a
 * name that is not found gives nullopt.
 */
#include "board/level_goal.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::string_view, 9> kTargets{"None", "Jelly", "Block", "Color", "SugarDrop",
                                                   "Wood", "Gold",  "Weed",  "Chest"};
constexpr std::array<std::string_view, 2> kLimitations{"Moves", "Time"};
// Packs written before the jelly and wood goals had their own names.
constexpr std::array<std::pair<std::string_view, FieldTarget>, 2> kFormerTargets{
    {{"ICE", FieldTarget::Jelly}, {"GreenBox", FieldTarget::Wood}}};

template <class E, size_t N>
std::optional<E> FromName(const std::array<std::string_view, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

}  // namespace

std::span<const std::string_view> FieldTargetNames() { return kTargets; }
std::span<const std::string_view> LimitationNames() { return kLimitations; }
std::optional<FieldTarget> FieldTargetFromName(std::string_view name) {
  // Former names are tried first: "ICE" gives Jelly here, while "Jelly" itself falls through to
  // index 1 of kTargets.
  for (const auto& [former, target] : kFormerTargets)
    if (former == name) return target;
  return FromName<FieldTarget>(kTargets, name);
}
std::optional<Limitation> LimitationFromName(std::string_view name) { return FromName<Limitation>(kLimitations, name); }
