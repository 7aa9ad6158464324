#pragma once
// One authored page of the level map: its joints to the pages below and above, the anchors
// of its level buttons (children of "Buttons", bottom to top) and the board background of
// its levels. The map creates it; on its first frame it registers and fills itself.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/resources.h"

class MapLocation : public engine::Component {
 public:
  engine::Ref<engine::Object> nextLocationConnector;      // the top joint
  engine::Ref<engine::Object> previousLocationConnector;  // the bottom joint
  int number = 0;                                         // index among the map's page templates
  engine::Ref<MapLocation> nextLocation, previousLocation;
  engine::SpriteRef background;  // behind the board of this page's levels

  void CreateButtons();
  // Removes the page once it has left the band around the screen, and brings in its
  // neighbours as their joints come near.
  void OnPositionChanged();
  int GetLevelCount() const;
  void ApplyBackground();

  void Start() override;
  void OnDestroy() override;
};
