#include "engine/engine_setup.h"

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/house_ads.h"
#include "engine/input.h"
#include "engine/renderer.h"
#include "engine/templates.h"
#include "engine/ui.h"

namespace engine {

void RegisterRuntime() {
  // Input first: its frame hook must run before the UI's, which reads the new state.
  RegisterInput();
  RegisterTemplates();
  RegisterAnimation();
  RegisterAudio();
  RegisterDrawing();
  RegisterUI();
  RegisterHouseAds();
}

}  // namespace engine
