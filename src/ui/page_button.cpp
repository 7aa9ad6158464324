/*
 * A click looks up the UIAssistant at that moment and does nothing without one; an empty page name
 * means back.
 */
#include "ui/page_button.h"

#include "engine/object.h"
#include "engine/ui.h"
#include "services/ui_assistant.h"

void PageButton::Awake() {
  if (auto* button = Get<engine::Button>()) button->onClick.Add(*this, [this] { OnClick(); });
}

void PageButton::OnClick() {
  UIAssistant* ui = UIAssistant::main();
  if (!ui) return;
  if (page.empty())
    ui->ShowPreviousPage();
  else
    ui->ShowPage(page, immediate);
}
