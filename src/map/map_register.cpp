/*
 * Tells the component registry which map types exist and which of their fields can be filled by
 * name. The runtime and the session display types are registered first, then each map type with
 * its fields. State that is worked out during play is left out of the field lists.
 */
#include "map/map_register.h"

#include "engine/component_registry.h"
#include "engine/engine_setup.h"
#include "map/clouds.h"
#include "map/coming_soon_sign.h"
#include "map/level_button.h"
#include "map/level_button_locker.h"
#include "map/level_map.h"
#include "map/map_location.h"
#include "map/star_level_button.h"
#include "ui/session_display_register.h"

using engine::ComponentType;

void RegisterMap() {
  static bool done = false;
  if (done) return;
  // Set before the nested calls, so a call that came back here while they run would return at
  // once.
  done = true;
  engine::RegisterRuntime();
  RegisterSessionDisplay();  // the buttons' star pictures

  // The quoted names are separate from the C++ members: renaming a member leaves its key alone,
  // while changing a key needs a FormerName for data that still uses the old one. Drag state, live
  // pages and level counts are not listed.
  ComponentType::Register<LevelMap>("LevelMap")
      .Field("mapSize", &LevelMap::mapSize)
      .Field("mapCamera", &LevelMap::mapCamera)
      .Field("spawnOffset", &LevelMap::spawnOffset)
      .Field("content", &LevelMap::content)
      .Field("friction", &LevelMap::friction)
      .Field("locations", &LevelMap::locations)
      .Field("comingSoonSprite", &LevelMap::comingSoonSprite).FormerName("commingSoomSprite")
      .Field("maxShowSprite", &LevelMap::maxShowSprite)
      .Field("panel", &LevelMap::panel);
  // The links to neighbouring pages are not listed because OnPositionChanged fills them while the
  // page is alive.
  ComponentType::Register<MapLocation>("MapLocation")
      .Field("nextLocationConnector", &MapLocation::nextLocationConnector)
      .Field("previousLocationConnector", &MapLocation::previousLocationConnector)
      .Field("background", &MapLocation::background);
  ComponentType::Register<ComingSoonSign>("ComingSoonSign");
  ComponentType::AddFormerName<ComingSoonSign>("CommingSoon");
  ComponentType::Register<CloudGenerator>("CloudGenerator")
      .Field("smallCloud", &CloudGenerator::smallCloud)
      .Field("largeCloud", &CloudGenerator::largeCloud)
      .Field("rateCloud", &CloudGenerator::rateCloud)
      .Field("left", &CloudGenerator::left)
      .Field("right", &CloudGenerator::right);
  ComponentType::Register<CloudMove>("CloudMove");
  // The button's level is not a listed field; MapLocation::CreateButtons assigns it to each button
  // it makes.
  ComponentType::Register<LevelButton>("LevelButton")
      .Field("stars", &LevelButton::stars)
      .Field("levelNumber", &LevelButton::levelNumber).FormerName("level_number")
      .Field("levelNumberShadow", &LevelButton::levelNumberShadow).FormerName("level_numberShadow")
      .Field("levelNumberShadow2", &LevelButton::levelNumberShadow2).FormerName("level_numberShadow2")
      .Field("background", &LevelButton::background)
      .Field("lockedSprite", &LevelButton::lockedSprite).FormerName("locked_sprite")
      .Field("sprite", &LevelButton::sprite)
      .Field("targetObj", &LevelButton::targetObj);
  ComponentType::Register<StarLevelButton>("StarLevelButton");
  ComponentType::Register<LevelButtonLocker>("LevelButtonLocker");
}
