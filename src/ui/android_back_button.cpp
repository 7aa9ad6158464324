#include "ui/android_back_button.h"

#include <algorithm>

#include "engine/house_ads.h"
#include "engine/input.h"
#include "engine/object.h"
#include "services/panel.h"
#include "services/ui_assistant.h"

namespace {

// The current page's last panel that is up; null when none is.
const Panel* TopPanel(const UIAssistant& ui) {
  const UIAssistant::Page* page = ui.FindPage(ui.GetCurrentPage());
  if (!page) return nullptr;
  for (auto it = page->panels.rbegin(); it != page->panels.rend(); ++it)
    if (const Panel* panel = it->get(); panel && panel->object().activeSelf()) return panel;
  return nullptr;
}

// Without pages (a scene of its own) every button is on top.
bool OnTop(const engine::Object& object) {
  const UIAssistant* ui = UIAssistant::main();
  if (!ui || ui->GetCurrentPage().empty()) return true;
  const Panel* top = TopPanel(*ui);
  return top && object.transform.IsChildOf(top->object());
}

}  // namespace

void AndroidBackButton::Awake() {
  button = Get<engine::Button>();
  if (modal) modals_.push_back(this);
}

void AndroidBackButton::OnDestroy() { std::erase(modals_, this); }

bool AndroidBackButton::AnyModalUp() {
  return std::ranges::any_of(modals_, [](const AndroidBackButton* b) { return b->isActiveAndEnabled(); });
}

// A press, not a bare call of the listeners: a button that is not interactable ignores it,
// and still takes the key, so it never falls through to the page underneath.
void AndroidBackButton::Update() {
  if (!engine::Input::GetBackKeyDown() || !button) return;
  if (!modal && (AnyModalUp() || engine::HouseAdPanel::AnyFullScreenUp() || !OnTop(object()))) return;
  engine::Input::UseBackKey();
  button->Press();
}
