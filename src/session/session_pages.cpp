// The session's own page changes (the board again after the offer, the loss). A page asked
// for while a panel animates would be dropped, and the player left on the wrong page.
#include <string>

#include "session/session_assistant.h"
#include "ui/panel.h"
#include "ui/ui_assistant.h"

void SessionAssistant::ShowPageWhenStill(const std::string& page) {
  UIAssistant* ui = UIAssistant::main;
  if (!ui) return;
  if (Panel::uiAnimation <= 0) {
    ui->ShowPage(page);
    return;
  }
  StartRoutine(ShowPageRoutine(page, ui->currentPage));
}

engine::Routine SessionAssistant::ShowPageRoutine(std::string page, std::string from) {
  while (Panel::uiAnimation > 0) co_await engine::NextFrame{};
  UIAssistant* ui = UIAssistant::main;
  if (ui && ui->currentPage == from) ui->ShowPage(page);
}
