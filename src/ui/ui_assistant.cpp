/*
 * Tracks which page is up and shows or hides panels to match. ShowPage and ShowPreviousPage both
 * end in Show, which does the switching, tells the listeners and changes the music. The panel list
 * is gathered at Start, or earlier if a request comes first.
 */
#include "ui/ui_assistant.h"

#include <algorithm>

#include "board/level.h"
#include "engine/screen.h"
#include "ui/audio_assistant.h"
#include "ui/game_pause_object.h"

using namespace engine;

namespace {
bool Contains(const std::vector<Ref<Panel>>& list, const Panel* panel) {
  return std::ranges::any_of(list, [panel](const Ref<Panel>& p) { return p.get() == panel; });
}
}  // namespace

void UIAssistant::Awake() {
  main = this;
  screenSize = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  // Level loading waits for the interface to be still.
  Level::panelAnimating = [] { return Panel::uiAnimation > 0; };
}

void UIAssistant::OnDestroy() {
  // Only the current holder clears the entry, so an old assistant destroyed after a new one has
  // woken leaves the new one in place.
  if (main == this) main = nullptr;
}

void UIAssistant::Start() {
  FindPanels();
  auto first = std::ranges::find_if(pages, [](const Page& p) { return p.defaultPage; });
  if (first != pages.end()) Show(*first, true);
}

void UIAssistant::Update() {
  Vec2 now{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  if (now != screenSize) {
    // Stored before the event goes out, so each change of size is announced once.
    screenSize = now;
    onScreenResize.Invoke();
  }
  SetPause(GamePauseObject::activeObjectsCount > 0);
}

void UIAssistant::SetPause(bool) {}

void UIAssistant::FindPanels() {
  // Start searches again even after an early request, so the old list has to go first.
  panels.clear();
  for (Panel* p : object().GetAllInChildren<Panel>(true)) panels.emplace_back(p);
  for (const Ref<Object>& root : UImodules)
    if (Object* o = root.get())
      for (Panel* p : o->GetAllInChildren<Panel>(true)) panels.emplace_back(p);
  panelsFound_ = true;
}

void UIAssistant::ShowPage(const std::string& pageName, bool immediate) {
  auto page = std::ranges::find_if(pages, [&](const Page& p) { return p.name == pageName; });
  if (page != pages.end()) Show(*page, immediate);
}

void UIAssistant::Show(const Page& requested, bool immediate) {
  // A page asked for while a panel moves is dropped, not queued; a caller that needs it must check
  // and ask again.
  if (Panel::uiAnimation > 0) return;
  // Going on would make the page its own predecessor and lose the way back.
  if (requested.name == currentPage) return;
  const Page page = requested;  // panels waking up may touch the page list
  if (!panelsFound_) FindPanels();  // asked before the first frame
  previousPage = currentPage;
  currentPage = page.name;
  // Panels the page ignores keep their state, those it lists are shown and the rest are hidden.
  for (const Ref<Panel>& ref : std::vector<Ref<Panel>>(panels)) {
    Panel* panel = ref.get();
    if (!panel) continue;
    if (Contains(page.panels, panel))
      panel->SetVisible(true, immediate);
    else if (!Contains(page.ignoringPanels, panel))
      panel->SetVisible(false, immediate);
  }
  onShowPage.Invoke(page.name);
  AudioAssistant* audio = AudioAssistant::main;
  if (audio && page.soundtrack != "-" && page.soundtrack != audio->currentTrack) audio->PlayMusic(page.soundtrack);
}

// Leaves the current page as it is and switches the first panel of that name only.
void UIAssistant::SetPanelVisible(const std::string& panelName, bool visible, bool immediate) {
  if (!panelsFound_) FindPanels();
  for (const Ref<Panel>& ref : panels)
    if (Panel* panel = ref.get(); panel && panel->object().name == panelName) {
      panel->SetVisible(visible, immediate);
      return;
    }
}

void UIAssistant::HideAll() {
  if (!panelsFound_) FindPanels();
  for (const Ref<Panel>& ref : std::vector<Ref<Panel>>(panels))
    if (Panel* panel = ref.get()) panel->SetVisible(false, false);
}

// The page just left becomes the previous one, so from B this goes to A, and a second call goes
// back to B.
void UIAssistant::ShowPreviousPage() {
  if (previousPage.empty()) return;
  ShowPage(previousPage, false);
}
