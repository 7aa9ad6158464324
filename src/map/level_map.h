#pragma once
// The scrolling level map: a vertical strip of authored pages seen through its own camera.
// Only the pages near the view are alive; the player drags (with inertia after release) and
// taps a level button. How far up the map reaches grows with the player's progress.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/resources.h"
#include "services/panel.h"
#include "engine/world.h"

class MapLocation;
class ProfileAssistant;

class LevelMap : public engine::Component {
 public:
  static inline engine::PerWorld<LevelMap*> main{nullptr};

  // Levels per authored page, as the centring on the player's level assumes.
  static constexpr int kLevelsPerPage = 13;
  // Pages beyond the player's own page (plus one) that the map may show.
  static constexpr int kPagesAhead = 3;

  float mapSize = 1024;  // the design width in pixels, 100 to a world unit
  ProfileAssistant* profile = nullptr;
  engine::Ref<engine::Camera> mapCamera;
  float spawnOffset = 0.1f;  // share of the larger screen side; pixels once created
  engine::Ref<engine::Object> content;
  float friction = 10;                         // pixels per frame of speed lost per second
  std::vector<engine::TemplateRef> locations;  // page templates, bottom to top
  engine::SpriteRef comingSoonSprite;
  engine::SpriteRef maxShowSprite;  // carried, not shown
  // The interface panel the map shows with; empty: the map is always shown.
  std::string panel = "LevelList";
  std::map<int, engine::Ref<MapLocation>> locationsList;  // live pages by number
  std::vector<int> locationLevelNumber;                   // levels on all pages below page i
  engine::Vec2 inertia;                                  // screen pixels per frame
  bool drag = false;
  std::array<engine::Vec2, 2> lastPosition;  // [0] the pointer; [1] the first finger, also as it lifts
  engine::Vec3 clickInfo;                    // press point and unscaled time of the press
  std::map<int, engine::Vec2> touches;
  float camSizeMin = 0, camSizeMax = 0;

  // Re-initialises every level button in the scene.
  void UpdateMap();
  void UpdateMapParameters();
  void Navigate();
  void MobileNavigation();
  void DesktopNavigate();
  // Scrolls by a pointer movement in screen pixels, held at both ends of the map.
  void Move(engine::Vec2 delta);
  void Zoom(float) {}
  void OnBeginDrag();
  void OnEndDrag();
  void AddLocation(MapLocation& page);
  void RemoveLocation(MapLocation& page);
  // 1 below the band around the screen, -1 above it, 0 inside.
  int IsVisible(engine::Vec2 world) const;
  MapLocation* ShowNextLocation(MapLocation& page);
  MapLocation* ShowPreviousPage(MapLocation& page);

  // The pages the player may see now: min(authored, currentLevel / 13 + 3), and no page
  // past the one holding the last level of the pack, so the road never runs on empty.
  int reach() const { return reach_; }
  static int Reach(int currentLevel, int authoredPages);
  bool shown() const { return shown_; }
  void Show();
  void Hide();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int CurrentLevel() const;
  bool PanelVisible();
  int PagesWithLevels() const;
  void CountTemplateLevels();
  MapLocation* MakePage(int number);
  // Where the pointer (mouse or first finger) is now.
  engine::Vec2 PointerPosition() const;
  float ScreenHeightOf(const engine::Object* point) const;

  engine::Ref<Panel> panel_;  // found once the interface knows its panels
  int reach_ = 0;
  bool shown_ = false;
};
