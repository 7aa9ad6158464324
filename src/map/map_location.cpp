/*
 * Brings a map page to life and keeps the chain of pages around the view going. On its first frame
 * a page registers with the map, tests its two joints against the screen band and fills its
 * anchors with level buttons. The joint test either removes the page or asks the map for a missing
 * neighbour, so the map grows page by page. Without a LevelMap, Start does nothing.
 */
#include "map/map_location.h"

#include "board/level.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "map/level_button.h"
#include "map/level_map.h"
#include "services/content_assistant.h"
#include "services/ui_assistant.h"
#include "ui/field_background.h"

using engine::Object;

namespace {

constexpr float kMarkerBelowTop = 3;  // world units below the page's top joint

// From the catalogue when the scene has one, else straight from the template.
Object* MakeItem(const char* name) {
  if (ContentAssistant* catalogue = ContentAssistant::main(); catalogue && catalogue->Contains(name))
    return catalogue->GetItem(name);
  return engine::Resources::Instantiate(name);
}

}  // namespace

void MapLocation::Start() {
  LevelMap* map = LevelMap::main();
  if (!map) return;
  map->AddLocation(*this);
  OnPositionChanged();
  CreateButtons();
  // Page numbers count from zero, so with a reach of 5 page 4 is the last one and carries the
  // sign.
  if (number != map->reach() - 1) return;
  Object* marker = MakeItem("ComingSoonSign");
  if (!marker) return;
  marker->transform.SetParent(&object(), true);
  // With the top joint 10 units above the page's origin the sign sits at y = 7; without a joint it
  // sits at -3.
  const float top =
      nextLocationConnector ? nextLocationConnector->transform.position().y - transform().position().y : 0;
  marker->transform.localPosition = {0, top - kMarkerBelowTop};
  if (auto* picture = marker->Get<engine::SpriteRenderer>(); picture && map->comingSoonSprite)
    picture->sprite = map->comingSoonSprite;
}

void MapLocation::OnDestroy() {
  if (LevelMap::main()) LevelMap::main()->RemoveLocation(*this);
}

void MapLocation::OnPositionChanged() {
  LevelMap* map = LevelMap::main();
  if (!map || !previousLocationConnector || !nextLocationConnector) return;
  const int below = map->IsVisible(previousLocationConnector->transform.position());
  const int above = map->IsVisible(nextLocationConnector->transform.position());
  // Both joints off the same side means the page is out of view. A page taller than the band gives
  // 1 and -1, which differ, so it stays.
  if (below == above && below != 0) {
    map->RemoveLocation(*this);
    engine::Scene::Destroy(object());
    return;
  }
  if (above == 0 && !nextLocation) nextLocation = map->ShowNextLocation(*this);
  if (below == 0 && !previousLocation) previousLocation = map->ShowPreviousPage(*this);
}

void MapLocation::CreateButtons() {
  Object* anchors = transform().Find("Buttons");
  if (!anchors) {
    engine::Log::Warning("MapLocation '" + object().name + "': I can't find Buttons folder");
    return;
  }
  const LevelMap* map = LevelMap::main();
  const bool counted = map && number >= 0 && number < static_cast<int>(map->locationLevelNumber.size());
  // If 13 levels lie below page 1, its first anchor gets level 14. A number outside the table
  // starts again from level 1.
  const int below = counted ? map->locationLevelNumber[static_cast<size_t>(number)] : 0;
  for (int i = 0; i < anchors->transform.childCount(); ++i) {
    const int level = below + 1 + i;
    // The first level missing from the pack ends the page; later anchors stay empty.
    if (!Level::all().contains(level)) return;
    Object* made = MakeItem("LevelButton");
    if (!made) return;
    LevelButton* button = made->Get<LevelButton>();
    if (!button) {
      engine::Log::Warning("MapLocation: the template LevelButton has no LevelButton");
      engine::Scene::Destroy(made);
      return;
    }
    made->transform.SetParent(anchors->transform.GetChild(i), false);
    made->transform.localPosition = {};
    button->level = level;
    button->Initialize();
  }
}

// Counts anchors, including those CreateButtons left empty.
int MapLocation::GetLevelCount() const {
  Object* anchors = transform().Find("Buttons");
  return anchors ? anchors->transform.childCount() : 0;
}

void MapLocation::ApplyBackground() {
  // Set before the event is raised, so its listeners already find the new background.
  FieldBackground::background() = background;
  UIAssistant::onScreenResize().Invoke();
}
