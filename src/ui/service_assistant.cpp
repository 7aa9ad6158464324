#include "ui/service_assistant.h"

#include "engine/random.h"
#include "engine/store.h"
#include "engine/url.h"
#include "profile/profile_assistant.h"
#include "services/panel.h"
#include "services/ui_assistant.h"

namespace {
std::string Join(const std::string& address, const char* path, const std::string& id) {
  if (address.empty() || id.empty()) return {};
  return address + path + id;
}
}  // namespace

void ServiceAssistant::Start() {
  // Whether the game runs on in the background is the platform's own affair: the desktop
  // window never pauses itself, which is what a platform without a store page wants.
  UIAssistant::onShowPage().Add(*this, [this](const std::string& page) { LevelMapPopup(page); });
  rateItShown = engine::KeyValueStore::Current().GetInt(kRatedKey, 0) == 1;
}

void ServiceAssistant::LevelMapPopup(const std::string& page) { StartRoutine(RatePrompt(page)); }

engine::Routine ServiceAssistant::RatePrompt(std::string page) {
  if (page != kLevelListPage) co_return;
  while (Panel::uiAnimation() > 0) co_await engine::NextFrame{};
  if (!UIAssistant::main() || UIAssistant::main()->GetCurrentPage() != page) co_return;
  if (rateItShown) co_return;
  ProfileAssistant* profiles = ProfileAssistant::main();
  if (!profiles || !profiles->localProfile || profiles->localProfile->currentLevel < kFirstLevel) co_return;
  if (engine::Random::Range(0.0f, 1.0f) > kOdds) co_return;
  co_await engine::NextFrame{};
  if (UIAssistant::main()) UIAssistant::main()->ShowPage(kPromptPage);
}

std::string ServiceAssistant::GetAppLink(Platform platform) const {
  switch (platform) {
    case Platform::Android: return Join(androidStoreUri, "details?id=", applicationId);
    case Platform::IPhone: return Join(iphoneStoreUri, "app/id", appStoreId);
    case Platform::DesktopEditor: return Join(webStoreUri, "store/apps/details?id=", applicationId);
    case Platform::Other: break;
  }
  return {};
}

void ServiceAssistant::RateIt() {
  std::string link = GetAppLink();
  if (!link.empty()) engine::Application::OpenURL(link);
  rateItShown = true;
  StoreRated();
  HidePrompt();
}

void ServiceAssistant::Later() {
  rateItShown = true;
  HidePrompt();
}

void ServiceAssistant::NoThanks() {
  rateItShown = true;
  StoreRated();
  HidePrompt();
}

void ServiceAssistant::StoreRated() {
  engine::KeyValueStore& store = engine::KeyValueStore::Current();
  store.SetInt(kRatedKey, 1);
  store.Save();  // for good: a crash later must not bring the prompt back
}

// Answered, the prompt gives the screen back to the page under it; a page switch held up by
// a moving panel still takes the prompt off the screen.
void ServiceAssistant::HidePrompt() {
  UIAssistant* ui = UIAssistant::main();
  if (!ui) return;
  if (ui->GetCurrentPage() == kPromptPage) ui->ShowPreviousPage();
  if (ui->GetCurrentPage() == kPromptPage) ui->SetPanelVisible(kPromptPage, false, false);
}
