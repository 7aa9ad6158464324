#include "ui/android_back_button.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/object.h"
#include "ui/panel.h"
#include "ui/ui_assistant.h"

namespace {

// A page left on screen under another one (the board under a shop or an offer) leaves the key
// to the page on top.
bool UnderAnotherPage(const engine::Object& object) {
  const UIAssistant* ui = UIAssistant::main;
  const Panel* panel = object.GetInParent<Panel>();
  if (!ui || !panel || ui->GetCurrentPage().empty()) return false;
  const std::string& name = panel->object().name;
  const bool isPage = std::ranges::any_of(ui->pages, [&](const UIAssistant::Page& p) { return p.name == name; });
  return isPage && name != ui->GetCurrentPage();
}

}  // namespace

void AndroidBackButton::Awake() { button = Get<engine::Button>(); }

// A press, not a bare call of the listeners: a button that is not interactable ignores it.
void AndroidBackButton::Update() {
  if (engine::Input::GetBackKeyDown() && button && !UnderAnotherPage(object())) button->Press();
}
