/*
 * Switches the interface between pages and freezes game time under overlays. Awake publishes this
 * instance and the panelAnimating check, Start collects the panels and shows the default page, and
 * Update watches the screen size and GamePauseObject::freezingCount. Page requests by name end in
 * Show, which updates the way back, sets the panels' visibility, notifies listeners and then
 * changes the music.
 */
#include "services/ui_assistant.h"

#include <algorithm>

#include "engine/screen.h"
#include "engine/time.h"
#include "services/audio_assistant.h"
#include "services/game_pause_object.h"

using namespace engine;

namespace {
bool Contains(const std::vector<Ref<Panel>>& list, const Panel* panel) {
  return std::ranges::any_of(list, [panel](const Ref<Panel>& p) { return p.get() == panel; });
}
}  // namespace

void UIAssistant::Awake() {
  main() = this;
  screenSize = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  // Level loading waits for the interface to be still.
  panelAnimating() = [] { return Panel::uiAnimation() > 0; };
}

void UIAssistant::OnDestroy() {
  SetPause(false);  // a scene left under the pause page must not leave the next one frozen
  if (main() == this) main() = nullptr;
}

void UIAssistant::Start() {
  FindPanels();
  auto first = std::ranges::find_if(pages, [](const Page& p) { return p.defaultPage; });
  if (first != pages.end()) Show(*first, true);
}

void UIAssistant::Update() {
  Vec2 now{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  if (now != screenSize) {
    screenSize = now;
    onScreenResize().Invoke();
  }
  SetPause(GamePauseObject::freezingCount() > 0);
}

void UIAssistant::SetPause(bool pause) {
  if (pause == paused_) return;
  paused_ = pause;
  // Written only when the state flips, so a changed timeScale takes effect at the next resume.
  Time::SetTimeScale(pause ? 0 : timeScale);
}

void UIAssistant::FindPanels() {
  panels.clear();
  for (Panel* p : object().GetAllInChildren<Panel>(true)) panels.emplace_back(p);
  for (const Ref<Object>& root : UImodules)
    if (Object* o = root.get())
      for (Panel* p : o->GetAllInChildren<Panel>(true)) panels.emplace_back(p);
  panelsFound_ = true;
}

const UIAssistant::Page* UIAssistant::FindPage(const std::string& pageName) const {
  auto page = std::ranges::find_if(pages, [&](const Page& p) { return p.name == pageName; });
  return page == pages.end() ? nullptr : &*page;
}

void UIAssistant::ShowPage(const std::string& pageName, bool immediate) {
  if (const Page* page = FindPage(pageName)) Show(*page, immediate);
}

void UIAssistant::Show(const Page& requested, bool immediate) {
  if (Panel::uiAnimation() > 0) return;
  if (requested.name == currentPage) return;
  const Page page = requested;  // panels waking up may touch the page list
  if (!panelsFound_) FindPanels();  // asked before the first frame
  // Leaving a prompt drops it from the way: with Map, Goal on it and Goal a prompt, showing Level
  // gives Map, Level, so previousPage is Map.
  if (const Page* left = FindPage(currentPage); left && left->prompt && !way_.empty()) way_.pop_back();
  // With Map, Shop, Settings on the way, showing Map cuts it to Map alone and previousPage becomes
  // empty.
  if (auto again = std::ranges::find(way_, page.name); again != way_.end())
    way_.erase(again + 1, way_.end());
  else
    way_.push_back(page.name);
  currentPage = page.name;
  previousPage = way_.size() >= 2 ? way_[way_.size() - 2] : std::string();
  // A copy is walked because SetVisible activates objects, whose code may rebuild panels.
  for (const Ref<Panel>& ref : std::vector<Ref<Panel>>(panels)) {
    Panel* panel = ref.get();
    if (!panel) continue;
    // A panel listed in both panels and ignoringPanels is shown, as this test comes first.
    if (Contains(page.panels, panel))
      panel->SetVisible(true, immediate);
    else if (!Contains(page.ignoringPanels, panel))
      panel->SetVisible(false, immediate);
  }
  onShowPage().Invoke(page.name);
  AudioAssistant* audio = AudioAssistant::main();
  if (audio && page.soundtrack != "-" && page.soundtrack != audio->currentTrack) audio->PlayMusic(page.soundtrack);
}

void UIAssistant::SetPanelVisible(const std::string& panelName, bool visible, bool immediate) {
  if (!panelsFound_) FindPanels();
  for (const Ref<Panel>& ref : panels)
    if (Panel* panel = ref.get(); panel && panel->object().name == panelName) {
      // Only the first panel of that name is changed; duplicates further down the list are left.
      panel->SetVisible(visible, immediate);
      return;
    }
}

// Hides through the clips and leaves currentPage and way_ alone, so asking for the current page
// again is still ignored.
void UIAssistant::HideAll() {
  if (!panelsFound_) FindPanels();
  for (const Ref<Panel>& ref : std::vector<Ref<Panel>>(panels))
    if (Panel* panel = ref.get()) panel->SetVisible(false, false);
}

void UIAssistant::ShowPreviousPage() {
  if (previousPage.empty()) return;
  ShowPage(previousPage, false);
}
