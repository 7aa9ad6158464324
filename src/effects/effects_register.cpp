/*
 * Pairs each effect component with a name and lists the members that can be set by name. The work
 * is done on the first call to RegisterEffects, and the members left out, such as running state,
 * stay private to the components.
 */
#include "effects/effects_register.h"

#include "effects/board_dressing.h"
#include "effects/board_effects.h"
#include "effects/booster_veil.h"
#include "effects/chip_looks.h"
#include "effects/combo_words.h"
#include "effects/result_celebration.h"
#include "engine/component_registry.h"

void RegisterEffects() {
  // The flag lasts for the whole process, so later calls return before they reach the registry.
  static bool done = false;
  if (done) return;
  done = true;
  using engine::ComponentType;
  // The strings are separate from the C++ names: renaming a member leaves its field name as it
  // was, while changing a string changes the name data must use.
  ComponentType::Register<BoardEffects>("BoardEffects")
      .Field("sparks", &BoardEffects::sparks)
      .Field("glows", &BoardEffects::glows)
      .Field("sparksPerClear", &BoardEffects::sparksPerClear);
  ComponentType::Register<ComboWords>("ComboWords")
      .Field("word", &ComboWords::word)
      .Field("chainWords", &ComboWords::chainWords)
      .Field("waveGap", &ComboWords::waveGap);
  ComponentType::Register<ChipLooks>("ChipLooks")
      .Field("squash", &ChipLooks::squash)
      .Field("squashTime", &ChipLooks::squashTime);
  ComponentType::Register<BoardDressing>("BoardDressing")
      .Field("pageBackgrounds", &BoardDressing::pageBackgrounds)
      .Field("teleportColors", &BoardDressing::teleportColors);
  // Hint is a plain struct, not a component, so it is registered as a record; the hints field
  // below is a vector of it.
  engine::RegisterRecord<BoosterVeil::Hint>()
      .Field("armed", &BoosterVeil::Hint::armed)
      .Field("text", &BoosterVeil::Hint::text)
      .Field("icon", &BoosterVeil::Hint::icon);
  ComponentType::Register<BoosterVeil>("BoosterVeil")
      .Field("hints", &BoosterVeil::hints)
      .Field("veil", &BoosterVeil::veil)
      .Field("caption", &BoosterVeil::caption)
      .Field("icon", &BoosterVeil::icon);
  ComponentType::Register<ResultCelebration>("ResultCelebration")
      .Field("stars", &ResultCelebration::stars)
      .Field("score", &ResultCelebration::score)
      .Field("confetti", &ResultCelebration::confetti)
      .Field("firstStar", &ResultCelebration::firstStar)
      .Field("starGap", &ResultCelebration::starGap)
      .Field("popTime", &ResultCelebration::popTime)
      .Field("countTime", &ResultCelebration::countTime);
}
