/*
 * Gives the in-level display components, their authored fields and their enums names in the
 * engine's registry. RegisterSessionDisplay does all of it in one pass: the engine runtime first,
 * then the enum names, then the component types. A static flag turns later calls into no-ops.
 */
#include "ui/session_display_register.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/level_goal.h"
#include "board/score_bubble.h"
#include "engine/component_registry.h"
#include "engine/engine_setup.h"
#include "ui/color_target_bar.h"
#include "ui/goal_counters.h"
#include "ui/limitation_mask.h"
#include "ui/missing_goal_text.h"
#include "ui/mode_mask.h"
#include "ui/score_bar.h"
#include "ui/score_bar_notch.h"
#include "ui/score_bar_star.h"
#include "ui/score_counter.h"
#include "ui/score_star.h"
#include "ui/score_star_from_memory.h"
#include "ui/target_description_display.h"

using engine::ComponentType;

namespace {

// Pairs each name with the enum value equal to its index, so the list must follow the enum's order
// from 0 without gaps: the third name becomes value 2. A name out of place would silently stand
// for the wrong value.
template <class E>
std::vector<std::pair<std::string, E>> NamesInValueOrder(std::span<const std::string_view> names) {
  std::vector<std::pair<std::string, E>> out;
  for (size_t i = 0; i < names.size(); ++i) out.emplace_back(std::string(names[i]), static_cast<E>(i));
  return out;
}

}  // namespace

void RegisterSessionDisplay() {
  // Set before the work starts, so a call that comes back in here during registration returns at
  // once.
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterRuntime();

  engine::RegisterEnum<StarType>({{"First", StarType::First}, {"Second", StarType::Second}, {"Third", StarType::Third}});
  // These names are taken from the lists the two functions return, so a name added there is
  // registered without a change here.
  engine::RegisterEnum<FieldTarget>(NamesInValueOrder<FieldTarget>(FieldTargetNames()));
  engine::RegisterEnum<Limitation>(NamesInValueOrder<Limitation>(LimitationNames()));

  // The string and the member pointer are independent: renaming a member leaves the registered
  // name as it was, while changing the string changes the name that authored data has to use.
  ComponentType::Register<ScoreBar>("ScoreBar").Field("img", &ScoreBar::img).Field("max", &ScoreBar::max);
  ComponentType::Register<ScoreBarNotch>("ScoreBarNotch").Field("star", &ScoreBarNotch::star);
  ComponentType::Register<ScoreBarStar>("ScoreBarStar")
      .Field("filled", &ScoreBarStar::filled)
      .Field("starType", &ScoreBarStar::starType);
  ComponentType::Register<ScoreCounter>("ScoreCounter").Field("updateSpeed", &ScoreCounter::updateSpeed);
  // The image may be authored, and Awake then keeps it. The player is not a field, so Awake looks
  // for it on the object.
  ComponentType::Register<ScoreStar>("ScoreStar")
      .Field("image", &ScoreStar::image)
      .Field("fullStar", &ScoreStar::fullStar)
      .Field("emptyStar", &ScoreStar::emptyStar)
      .Field("starType", &ScoreStar::starType)
      .Field("fromCurrentScore", &ScoreStar::fromCurrentScore);
  // The two renderers are left out because Awake overwrites both with what it finds.
  ComponentType::Register<ScoreStarFromMemory>("ScoreStarFromMemory")
      .Field("oneStar", &ScoreStarFromMemory::oneStar)
      .Field("twoStar", &ScoreStarFromMemory::twoStar)
      .Field("threeStar", &ScoreStarFromMemory::threeStar)
      .Field("level", &ScoreStarFromMemory::level);
  ComponentType::Register<TargetDescriptionDisplay>("TargetDescriptionDisplay");
  ComponentType::Register<GoalCounters>("GoalCounters")
      .Field("slots", &GoalCounters::slots)
      .Field("updateDelay", &GoalCounters::updateDelay)
      .Field("spacing", &GoalCounters::spacing);
  ComponentType::Register<MissingGoalText>("MissingGoalText")
      .Field("prefix", &MissingGoalText::prefix)
      .Field("updateDelay", &MissingGoalText::updateDelay);
  ComponentType::Register<ModeMask>("ModeMask").Field("visibleMask", &ModeMask::visibleMask);
  ComponentType::Register<LimitationMask>("LimitationMask").Field("visibleMask", &LimitationMask::visibleMask);
  ComponentType::Register<ColorTargetBar>("ColorTargetBar")
      .Field("items", &ColorTargetBar::items)
      .Field("counters", &ColorTargetBar::counters)
      .Field("active", &ColorTargetBar::active);
  ComponentType::Register<ScoreBubble>("ScoreBubble")
      .Field("text", &ScoreBubble::text)
      .Field("colorID", &ScoreBubble::colorID)
      .Field("score", &ScoreBubble::score);
}
