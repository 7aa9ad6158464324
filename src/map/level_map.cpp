#include "map/level_map.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "board/level.h"
#include "board/level_profile.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "map/level_button.h"
#include "map/map_location.h"
#include "profile/profile_assistant.h"
#include "services/ui_assistant.h"
#include "ui/house_banner_text.h"

using engine::Object;
using engine::Screen;
using engine::Vec2;

namespace {

constexpr float kCentreAboveButton = 3.5f;  // world units between a level's button and the view
constexpr float kButtonRoom = 2;            // kept between that button and the bottom of a short view
constexpr int kCentreOnAnchorBelow = 495;   // from here on the view centres on the whole page

float ScreenW() { return static_cast<float>(Screen::width()); }
float ScreenH() { return static_cast<float>(Screen::height()); }

}  // namespace

int LevelMap::Reach(int currentLevel, int authoredPages) {
  // Level 30 gives 30 / 13 + 3 = 5 pages, numbered 0 to 4, or 4 pages if only 4 are authored. A
  // negative level counts as 0.
  return std::clamp(std::max(currentLevel, 0) / kLevelsPerPage + kPagesAhead, 0, std::max(authoredPages, 0));
}

void LevelMap::Awake() {
  main() = this;
  profile = ProfileAssistant::main();
  UIAssistant::onScreenResize().Add(*this, [this] {
    UpdateMapParameters();
    if (shown_) Move({});  // the ends of the map hold at the new screen height
  });
  UpdateMapParameters();
  spawnOffset *= std::max(ScreenW(), ScreenH());
  CountTemplateLevels();
  UIAssistant::onShowPage().Add(*this, [this](const std::string& page) {
    if (page == "LevelList") UpdateMap();
  });
  // Hidden until its panel shows: the map camera must not take over the board's view. It is
  // tagged MainCamera and made before the board's camera (Camera::main), so while it is on it
  // is the one the world is seen through, and the board's takes over as soon as it goes.
  if (Object* c = content.get()) c->SetActive(false);
  if (engine::Camera* cam = mapCamera.get()) cam->object().SetActive(false);
}

void LevelMap::OnDestroy() {
  if (main() == this) main() = nullptr;
}

void LevelMap::CountTemplateLevels() {
  // A page's level count is its number of anchors; an unwoken copy of each template tells.
  Object& shelf = engine::Scene::Create("MapTemplates", &object());
  // Switched off before any copy is made, so that the copies stay asleep.
  shelf.SetActive(false);
  // Pages may share a template; each name is instantiated once and its count reused. A template
  // that fails to load counts as 0.
  std::unordered_map<std::string, int> counted;
  locationLevelNumber.assign(locations.size(), 0);
  for (size_t i = 1; i < locations.size(); ++i) {
    const std::string& name = locations[i - 1].name;
    auto found = counted.find(name);
    if (found == counted.end()) {
      int count = 0;
      if (Object* copy = engine::Resources::Instantiate(name, &shelf)) {
        if (Object* buttons = copy->transform.Find("Buttons")) count = buttons->transform.childCount();
      }
      found = counted.emplace(name, count).first;
    }
    // Running sums: pages of 13 anchors give 0, 13, 26. The last page's own count is not needed,
    // as an entry covers only the pages below it.
    locationLevelNumber[i] = locationLevelNumber[i - 1] + found->second;
  }
  engine::Scene::Destroy(shelf);
}

int LevelMap::PagesWithLevels() const {
  const int last = Level::all().empty() ? 0 : Level::all().rbegin()->first;
  int pages = 0;
  while (pages < static_cast<int>(locationLevelNumber.size()) && locationLevelNumber[static_cast<size_t>(pages)] < last)
    ++pages;
  return std::max(pages, 1);
}

void LevelMap::UpdateMapParameters() {
  // The map's width fills an upright screen; a wider one shows the same stretch of road as a
  // 9 x 16 one, the map standing in the middle, rather than a few buttons across the width.
  camSizeMax = mapSize * std::max(ScreenH() / ScreenW(), 16.0f / 9.0f) * 0.5f / 100;
  camSizeMin = std::min(3.5f, camSizeMax);
  if (engine::Camera* cam = mapCamera.get()) cam->orthographicSize = camSizeMax;
}

int LevelMap::CurrentLevel() const {
  ProfileAssistant* p = ProfileAssistant::main();
  return p && p->localProfile ? p->localProfile->currentLevel : 1;
}

bool LevelMap::PanelVisible() {
  if (panel.empty()) return true;
  if (!panel_) {
    UIAssistant* ui = UIAssistant::main();
    if (!ui) return false;
    for (const engine::Ref<Panel>& p : ui->panels)
      if (p && p->object().name == panel) panel_ = p;
  }
  Panel* found = panel_.get();
  return found && found->object().activeInHierarchy();
}

void LevelMap::Update() {
  // The map follows its panel's visibility rather than hanging below it: the panel's show
  // clip scales its own branch, and the map lives in the world, 200 units beside the board.
  const bool wanted = PanelVisible();
  if (wanted && !shown_) Show();
  if (!wanted && shown_) Hide();
  if (!shown_) return;
  Navigate();
  if (drag) return;
  Move(inertia);
  const float speed = inertia.Length();
  const float slower = std::max(0.0f, speed - friction * engine::Time::unscaledDeltaTime());
  inertia = speed > 0 ? inertia * (slower / speed) : Vec2{};
}

MapLocation* LevelMap::MakePage(int number) {
  if (number < 0 || number >= static_cast<int>(locations.size())) return nullptr;
  Object* made = engine::Resources::Instantiate(locations[static_cast<size_t>(number)].name, content.get());
  if (!made) return nullptr;
  MapLocation* page = made->Get<MapLocation>();
  if (!page) {
    engine::Log::Warning("LevelMap: locations[" + std::to_string(number) + "] ('" + made->name + "') has no MapLocation");
    engine::Scene::Destroy(made);
    return nullptr;
  }
  page->number = number;
  made->transform.localPosition = {};
  made->transform.localScale = {1, 1};
  return page;
}

void LevelMap::Show() {
  shown_ = true;
  profile = ProfileAssistant::main();
  reach_ = std::min(Reach(CurrentLevel(), static_cast<int>(locations.size())), PagesWithLevels());
  Object* c = content.get();
  engine::Camera* cam = mapCamera.get();
  if (c) c->SetActive(true);
  if (cam) cam->object().SetActive(true);
  UpdateMapParameters();
  if (!c || !cam || reach_ == 0) return;
  // Pages still standing from before are kept; pages removed by a hide this frame do not count.
  for (Object* page : c->transform.children())
    if (!page->destroying()) return;

  const int n = LevelProfile::main() ? LevelProfile::main()->level : CurrentLevel();
  int k = 0;
  for (int i = 0; i < reach_; ++i)
    if (locationLevelNumber[static_cast<size_t>(i)] <= n) k = i;
  MapLocation* page = MakePage(k);
  if (!page) return;

  float height = 0;
  Object* buttons = page->transform().Find("Buttons");
  const int anchor = n % kLevelsPerPage;
  if (n < kCentreOnAnchorBelow && buttons && anchor < buttons->transform.childCount()) {
    // A landscape view is short: the button must stay on it, with the one below.
    const float above = std::clamp(camSizeMax - kButtonRoom, 0.0f, kCentreAboveButton);
    height = buttons->transform.GetChild(anchor)->transform.position().y + above;
  } else if (page->nextLocationConnector && page->previousLocationConnector) {
    height = (page->nextLocationConnector->transform.position().y +
              page->previousLocationConnector->transform.position().y) /
             2;
  }
  cam->transform().SetPosition({cam->transform().position().x, height});
  // A first view that shows the map's lowest end holds it up at the bottom inset, as a drag
  // to the end would: the lowest button and its stars stay clear of the strip kept there.
  if (page->number == 0 && page->previousLocationConnector) {
    const float bottom = ScreenHeightOf(page->previousLocationConnector.get());
    if (bottom > 0 && bottom < HouseBannerText::coveredBottom())
      cam->transform().SetPosition(cam->transform().position() -
                                   Vec2{0, (HouseBannerText::coveredBottom() - bottom) * 2 * cam->orthographicSize / ScreenH()});
  }
}

void LevelMap::Hide() {
  shown_ = false;
  drag = false;
  inertia = {};
  touches.clear();
  locationsList.clear();
  if (Object* c = content.get()) {
    for (Object* page : std::vector<Object*>(c->transform.children())) engine::Scene::Destroy(page);
    c->SetActive(false);
  }
  if (engine::Camera* cam = mapCamera.get()) cam->object().SetActive(false);
}

void LevelMap::UpdateMap() {
  for (LevelButton* button : engine::Scene::FindAll<LevelButton>()) button->Initialize();
}

float LevelMap::ScreenHeightOf(const Object* point) const {
  const engine::Camera* cam = mapCamera.get();
  if (!cam || !point) return 0;
  return cam->WorldToScreenPoint(point->transform.position()).y;
}

void LevelMap::Move(Vec2 delta) {
  engine::Camera* cam = mapCamera.get();
  if (!cam) return;
  // Never more than a screen a frame (a stalled frame, a jump of the pointer): pages are
  // made only next to live ones, so a longer jump could leave none.
  delta.y = std::clamp(delta.y, -ScreenH(), ScreenH());
  auto live = [this](int number) -> MapLocation* {
    auto found = locationsList.find(number);
    return found == locationsList.end() ? nullptr : found->second.get();
  };
  if (MapLocation* first = live(0); first && first->previousLocationConnector) {
    const float bottom = ScreenHeightOf(first->previousLocationConnector.get());
    if (bottom + delta.y >= HouseBannerText::coveredBottom()) {
      delta.y = HouseBannerText::coveredBottom() - bottom;
      inertia = {};
    }
  }
  if (MapLocation* last = live(reach_ - 1); last && last->nextLocationConnector) {
    const float top = ScreenHeightOf(last->nextLocationConnector.get());
    if (top + delta.y <= ScreenH()) {
      delta.y = ScreenH() - top;
      inertia = {};
    }
  }
  engine::Transform& t = cam->transform();
  Vec2 at = t.position() - delta * (2 * cam->orthographicSize / ScreenH());
  const float centre = content ? content->transform.position().x : 0;
  const float sway = camSizeMax > 0 ? (camSizeMax - cam->orthographicSize) * mapSize / (camSizeMax * 200) : 0;
  at.x = std::clamp(at.x, centre - std::fabs(sway), centre + std::fabs(sway));
  t.SetPosition(at);

  std::vector<engine::Ref<MapLocation>> pages;
  for (const auto& entry : locationsList) pages.push_back(entry.second);
  for (const engine::Ref<MapLocation>& page : pages)
    if (MapLocation* p = page.get()) p->OnPositionChanged();
}

int LevelMap::IsVisible(Vec2 world) const {
  const engine::Camera* cam = mapCamera.get();
  if (!cam) return 0;
  const float y = cam->WorldToScreenPoint(world).y;
  // With an offset of 192 on a 1920 pixel screen, heights from -192 up to but not including 2112
  // count as inside.
  if (y < -spawnOffset) return 1;
  if (y >= ScreenH() + spawnOffset) return -1;
  return 0;
}

void LevelMap::AddLocation(MapLocation& page) { locationsList[page.number] = &page; }

void LevelMap::RemoveLocation(MapLocation& page) {
  auto found = locationsList.find(page.number);
  // A dead entry is dropped too, but a different live page that has taken the same number keeps
  // its place.
  if (found != locationsList.end() && (!found->second || found->second.get() == &page)) locationsList.erase(found);
}

MapLocation* LevelMap::ShowNextLocation(MapLocation& page) {
  const int i = page.number + 1;
  if (i < 0 || i >= reach_) return nullptr;
  // A live neighbour is returned as it stands, which prevents two pages with one number.
  if (auto found = locationsList.find(i); found != locationsList.end() && found->second) return found->second.get();
  MapLocation* made = MakePage(i);
  if (made && page.nextLocationConnector)
    made->transform().SetPosition(page.nextLocationConnector->transform.position());
  return made;
}

MapLocation* LevelMap::ShowPreviousPage(MapLocation& page) {
  const int i = page.number - 1;
  if (i < 0 || i >= reach_) return nullptr;
  if (auto found = locationsList.find(i); found != locationsList.end() && found->second) return found->second.get();
  MapLocation* made = MakePage(i);
  if (!made) return nullptr;
  if (made->nextLocationConnector && page.previousLocationConnector) {
    const Vec2 top = made->nextLocationConnector->transform.position() - made->transform().position();
    made->transform().SetPosition(page.previousLocationConnector->transform.position() - top);
  }
  return made;
}
