/*
 * Connects the runtime to the page: Start loads the first scene, Resize passes on the canvas's
 * size, and Frame advances the runtime and draws. Resizes and late pictures both work through
 * needsRedraw_, which forces the next draw. The current store and the link handler are global and
 * cleared by the destructor, so only one WebGame should live at a time.
 */
#include "platform/web/browser/web_game.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/url.h"
#include "platform/web/browser/page_imports.h"

namespace platform {

WebGame::WebGame() { engine::KeyValueStore::SetCurrent(&store_); }

WebGame::~WebGame() {
  // Comes first, while the store is still installed, so values written during shutdown are part of
  // the save below.
  engine::Runtime::Shutdown();
  store_.Save();
  engine::Application::SetUrlHandler(nullptr);
  engine::KeyValueStore::SetCurrent(nullptr);
}

std::unique_ptr<WebGame> WebGame::Start() {
  std::unique_ptr<WebGame> game(new WebGame());
  engine::Application::SetUrlHandler([](const std::string& url) { chipfall_page_open_url(url.c_str()); });
  const std::string scene = engine::Resources::HasScene("Start") ? "Start" : "Demo";
  if (!engine::Scene::LoadNow(scene)) {
    // Returning null destroys `game`, and its destructor takes down the hooks set above.
    chipfall_page_fail(("scene '" + scene + "' did not load").c_str());
    return nullptr;
  }
  return game;
}

void WebGame::Resize(float cssWidth, float cssHeight, int pixelWidth, int pixelHeight, float devicePixelRatio) {
  input_.SetViewport(cssWidth, cssHeight, pixelWidth, pixelHeight);
  engine::Screen::SetSize(pixelWidth, pixelHeight);
  // CSS pixels are 1/96 inch, so a density of 2 reads as 192 dpi.
  engine::Screen::SetDpi(96.0f * std::max(devicePixelRatio, 0.25f));
  height_ = std::max(pixelHeight, 1);
  // An unchanged list must be drawn again too, since its y positions are flipped using the height.
  needsRedraw_ = true;
}

// The page fills the browser's window whatever size the game asks for; keeping the screen
// on is the browser's wake lock.
void WebGame::ApplyScreenRequests() {
  engine::ResolutionRequest ignored;
  engine::Screen::TakeResolutionRequest(ignored);
  if (engine::Screen::neverSleep() != keptAwake_) {
    keptAwake_ = engine::Screen::neverSleep();
    chipfall_page_keep_awake(keptAwake_ ? 1 : 0);
  }
}

void WebGame::Frame(double realSeconds) {
  engine::Time::AdvanceRealtime(realSeconds);
  // After a pause of 5 seconds the real-time clock moves by 5, but the runtime's step is capped at
  // maximumDeltaTime.
  engine::Runtime::Frame(static_cast<float>(std::min(realSeconds, double(engine::Time::maximumDeltaTime))));
  ApplyScreenRequests();
  const engine::DrawList& current = engine::DrawList::Current();
  // Asked before the early return and remembered in needsRedraw_, because the page reports it only
  // once.
  if (chipfall_canvas_take_stale()) needsRedraw_ = true;
  if (!needsRedraw_ && current == lastDrawn_) return;
  renderer_.Draw(current, height_);
  lastDrawn_ = current;
  needsRedraw_ = false;
}

}  // namespace platform
