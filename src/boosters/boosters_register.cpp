/*
 * Enters the booster components and their fields in the engine's registry under the names that
 * templates and scenes use, and hooks the equipped pre-level boosters into board building. The
 * first call does all the work and later calls return at once.
 */
#include "boosters/boosters_register.h"

#include "board/field_steps.h"
#include "boosters/booster_button.h"
#include "boosters/booster_color_bomb.h"
#include "boosters/booster_cross_bomb.h"
#include "boosters/booster_cut.h"
#include "boosters/booster_switch.h"
#include "boosters/pre_level_booster.h"
#include "boosters/pre_level_booster_button.h"
#include "boosters/selected_booster_icon.h"
#include "engine/component_registry.h"
#include "engine/engine_setup.h"

using engine::ComponentType;

void RegisterBoosters() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a nested call returns too.
  done = true;
  engine::RegisterRuntime();
  // The equipped pre-level boosters go with the board they were spent on.
  FieldSteps::equippedBoosters = &PreLevelBoosterButton::Generate;

  engine::RegisterEnum<Limitation>({{"Moves", Limitation::Moves}, {"Time", Limitation::Time}});
  // The string is the name that data refers to and the pointer is the member it fills. Renaming
  // the C++ member is harmless as long as the string stays the same.
  ComponentType::Register<BoosterButton>("BoosterButton")
      .Field("boosterItemId", &BoosterButton::boosterItemId)
      .Field("limitationMask", &BoosterButton::limitationMask)
      .Field("fxOther", &BoosterButton::fxOther);
  ComponentType::Register<BoosterList>("BoosterList");
  // booster is inherited from BoosterMode, which is not registered itself, so each mode lists the
  // field again. target is runtime state, cleared in OnEnable, and has no entry.
  ComponentType::Register<BoosterCut>("BoosterCut").Field("booster", &BoosterCut::booster).Field("spoon", &BoosterCut::spoon);
  ComponentType::Register<BoosterCrossBomb>("BoosterCrossBomb")
      .Field("booster", &BoosterCrossBomb::booster)
      .Field("finger", &BoosterCrossBomb::finger);
  ComponentType::Register<BoosterColorBomb>("BoosterColorBomb")
      .Field("booster", &BoosterColorBomb::booster)
      .Field("finger", &BoosterColorBomb::finger);
  ComponentType::Register<BoosterSwitch>("BoosterSwitch").Field("booster", &BoosterSwitch::booster).Field("hand", &BoosterSwitch::hand);
  ComponentType::Register<SelectedBoosterIcon>("SelectedBoosterIcon")
      .Field("image", &SelectedBoosterIcon::image)
      .Field("icons", &SelectedBoosterIcon::icons)
      .Field("names", &SelectedBoosterIcon::names);
  ComponentType::Register<PreLevelBoosterButton>("PreLevelBoosterButton")
      .Field("boosterItemId", &PreLevelBoosterButton::boosterItemId)
      .Field("selected", &PreLevelBoosterButton::selected)
      .Field("unselected", &PreLevelBoosterButton::unselected)
      .Field("button", &PreLevelBoosterButton::button);
  // Data that still carries the former name resolves to this type.
  ComponentType::AddFormerName<PreLevelBoosterButton>("SUBoosterButton");
  // No fields here or on the two types below: their item id and batch count are fixed in their
  // constructors.
  ComponentType::Register<PreLevelBoosterBombs>("PreLevelBoosterBombs");
  ComponentType::AddFormerName<PreLevelBoosterBombs>("SUBoosterBombs");
  ComponentType::Register<PreLevelBoosterRainbow>("PreLevelBoosterRainbow");
  ComponentType::AddFormerName<PreLevelBoosterRainbow>("SUBoosterRainbow");
  ComponentType::Register<PreLevelBoosterLadybird>("PreLevelBoosterLadybird");
  ComponentType::AddFormerName<PreLevelBoosterLadybird>("SUBoosterLadybird");
}
