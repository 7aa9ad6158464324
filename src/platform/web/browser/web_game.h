#pragma once
// The game in the page: one runtime frame per animation frame of the browser, with the
// page's pointer events taken in, and the frame's DrawList drawn only when it changed (or a
// picture it needed has arrived since), so a still screen costs almost nothing.
#include <memory>

#include "engine/draw_list.h"
#include "engine/house_ads.h"
#include "platform/web/browser/canvas_renderer.h"
#include "platform/web/browser/local_storage_slot.h"
#include "platform/web/browser/web_audio.h"
#include "platform/web/pointer_input.h"
#include "platform/web/web_store.h"

namespace platform {

class WebGame {
 public:
  // Store, sound, link handler; then the scene. Null (after saying why on the page) when
  // the content is broken.
  static std::unique_ptr<WebGame> Start();
  ~WebGame();

  void Frame(double realSeconds);
  void Resize(float cssWidth, float cssHeight, int pixelWidth, int pixelHeight, float devicePixelRatio);
  PointerInput& input() { return input_; }
  WebStore& store() { return store_; }

 private:
  WebGame();
  void ApplyScreenRequests();

  LocalStorageSlot slot_{"chipfall.profile"};
  WebStore store_{slot_};
  // The browser has no ad network: our own house ads stand in.
  engine::HouseAds ads_;
  WebAudio audio_;
  CanvasRenderer renderer_;
  PointerInput input_;
  engine::DrawList lastDrawn_;
  int height_ = 1;
  bool needsRedraw_ = true;
  bool keptAwake_ = false;
};

}  // namespace platform
