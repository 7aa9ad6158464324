/*
 * Switches the interface between named pages by showing and hiding panels. Start collects the
 * panels and shows the default page; ShowPage finds a page by name, and Show does the switch,
 * tells the listeners and changes the music. Page requests made while panels animate are dropped,
 * not queued. Update watches the screen size and raises the resize event.
 */
#include "ui/ui_assistant.h"

#include <algorithm>

#include "board/level.h"
#include "engine/screen.h"
#include "ui/audio_assistant.h"
#include "ui/game_pause_object.h"

using namespace engine;

namespace {
bool Contains(const std::vector<Ref<CPanel>>& list, const CPanel* panel) {
  return std::ranges::any_of(list, [panel](const Ref<CPanel>& p) { return p.get() == panel; });
}
}  // namespace

void UIAssistant::Awake() {
  main = this;
  screenSize = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  // Level loading waits for the interface to be still.
  Level::panelAnimating = [] { return CPanel::uiAnimation > 0; };
}

void UIAssistant::OnDestroy() {
  // Only the current holder clears the pointer, so destroying an older instance late leaves its
  // successor in place.
  if (main == this) main = nullptr;
}

void UIAssistant::Start() {
  FindPanels();
  auto first = std::ranges::find_if(pages, [](const Page& p) { return p.default_page; });
  if (first != pages.end()) Show(*first, true);
}

void UIAssistant::Update() {
  Vec2 now{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  if (now != screenSize) {
    screenSize = now;
    onScreenResize.Invoke();
  }
  SetPause(GamePauseObject::activeObjectsCount > 0);
}

void UIAssistant::SetPause(bool) {}

void UIAssistant::FindPanels() {
  panels.clear();
  for (CPanel* p : object().GetAllInChildren<CPanel>(true)) panels.emplace_back(p);
  for (const Ref<Object>& root : UImodules)
    if (Object* o = root.get())
      for (CPanel* p : o->GetAllInChildren<CPanel>(true)) panels.emplace_back(p);
  panelsFound_ = true;
}

void UIAssistant::ShowPage(const std::string& page_name, bool immediate) {
  auto page = std::ranges::find_if(pages, [&](const Page& p) { return p.name == page_name; });
  if (page != pages.end()) Show(*page, immediate);
}

void UIAssistant::Show(const Page& requested, bool immediate) {
  if (CPanel::uiAnimation > 0) return;
  if (requested.name == currentPage) return;
  const Page page = requested;  // panels waking up may touch the page list
  if (!panelsFound_) FindPanels();  // asked before the first frame
  // Both names change before the panels do, so code run by SetVisible already sees the new page.
  previousPage = currentPage;
  currentPage = page.name;
  for (const Ref<CPanel>& ref : std::vector<Ref<CPanel>>(panels)) {
    CPanel* panel = ref.get();
    if (!panel) continue;
    // The page's own list wins over its ignoring list. A panel in neither is hidden, and one only
    // in the ignoring list keeps its state.
    if (Contains(page.panels, panel))
      panel->SetVisible(true, immediate);
    else if (!Contains(page.ignoring_panels, panel))
      panel->SetVisible(false, immediate);
  }
  onShowPage.Invoke(page.name);
  AudioAssistant* audio = AudioAssistant::main;
  if (audio && page.soundtrack != "-" && page.soundtrack != audio->currentTrack) audio->PlayMusic(page.soundtrack);
}

void UIAssistant::SetPanelVisible(const std::string& panel_name, bool visible, bool immediate) {
  if (!panelsFound_) FindPanels();
  for (const Ref<CPanel>& ref : panels)
    if (CPanel* panel = ref.get(); panel && panel->object().name == panel_name) {
      panel->SetVisible(visible, immediate);
      // Ends at the first match, so the loop does not go on over a list that SetVisible may have
      // changed.
      return;
    }
}

void UIAssistant::HideAll() {
  if (!panelsFound_) FindPanels();
  for (const Ref<CPanel>& ref : std::vector<Ref<CPanel>>(panels))
    if (CPanel* panel = ref.get()) panel->SetVisible(false, false);
}

void UIAssistant::ShowPreviousPage() {
  // Only one step is remembered: after going from A to B, this shows A, and a second call shows B
  // again.
  if (previousPage.empty()) return;
  ShowPage(previousPage, false);
}
