// chipfall in a web page: main() readies the game and returns; from then on the page's
// animation frames and events call in through the functions below.
#include <emscripten/emscripten.h>

#include <chrono>
#include <memory>
#include <string>

#include "board/level.h"
#include "engine/engine_setup.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/sorting_layers.h"
#include "engine/templates.h"
#include "game/gameplay_setup.h"
#include "platform/web/browser/page_imports.h"
#include "platform/web/browser/web_game.h"

namespace {

std::unique_ptr<platform::WebGame> g_game;

// A broken pack or template is refused with its fault, rather than letting a broken level start.
bool ContentIsWhole() {
  if (!Level::LoadPack(Level::PackPath())) {
    chipfall_page_fail(("the level pack " + Level::PackPath() + " has faults").c_str());
    return false;
  }
  for (const std::string& name : engine::Resources::Names(engine::ResourceKind::Template)) {
    if (engine::Result<const engine::Template*> loaded = engine::Templates::Get(name); !loaded) {
      chipfall_page_fail(loaded.error().c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main() {
  engine::RegisterRuntime();
  RegisterGameplay();
  engine::Resources::SetRoot("/content");  // where the page's package puts the files
  engine::SortingLayers::LoadFile(engine::Resources::root() + "/sorting_layers.json");
  if (!ContentIsWhole()) return 1;
  engine::Random::Seed(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  g_game = platform::WebGame::Start();
  return g_game ? 0 : 1;
}

extern "C" {

EMSCRIPTEN_KEEPALIVE void chipfall_frame(double seconds) {
  if (g_game) g_game->Frame(seconds);
}

EMSCRIPTEN_KEEPALIVE void chipfall_resize(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight,
                                          double devicePixelRatio) {
  if (g_game)
    g_game->Resize(static_cast<float>(cssWidth), static_cast<float>(cssHeight), pixelWidth, pixelHeight,
                   static_cast<float>(devicePixelRatio));
}

// type: 0 down, 1 move, 2 up, 3 cancel.
EMSCRIPTEN_KEEPALIVE void chipfall_pointer(int type, int pointerId, int touch, int button, double x, double y) {
  if (!g_game || type < 0 || type > 3) return;
  platform::PointerEvent event;
  event.type = static_cast<platform::PointerEvent::Type>(type);
  event.pointerId = pointerId;
  event.touch = touch != 0;
  event.button = button;
  event.x = static_cast<float>(x);
  event.y = static_cast<float>(y);
  g_game->input().Handle(event);
}

EMSCRIPTEN_KEEPALIVE void chipfall_back() { engine::Input::QueueBackKey(); }

// The page is going away or out of sight: what the game has not saved yet goes now.
EMSCRIPTEN_KEEPALIVE void chipfall_save() {
  if (g_game) g_game->store().Save();
}

}  // extern "C"
