/*
 * Defers a page change past running panel animations: the page current at the request travels with
 * the routine by value, and a different current page after the wait drops the request.
 */
#include "session/session_pages.h"

#include "services/panel.h"
#include "services/ui_assistant.h"

void SessionPages::ShowPageWhenStill(const std::string& page) {
  UIAssistant* ui = UIAssistant::main();
  if (!ui) return;
  if (Panel::uiAnimation() <= 0) {
    ui->ShowPage(page);
    return;
  }
  owner_.StartRoutine(ShowPageRoutine(page, ui->currentPage));
}

engine::Routine SessionPages::ShowPageRoutine(std::string page, std::string from) {
  while (Panel::uiAnimation() > 0) co_await engine::NextFrame{};
  UIAssistant* ui = UIAssistant::main();
  if (ui && ui->currentPage == from) ui->ShowPage(page);
}
