/*
 * Sets up the underlays and weed once per process: the board types first, then the blocker steps
 * and the gold hook, then the component types with their authored fields. Last comes a cleanup for
 * scene unloads.
 */
#include "blockers/underlays_register.h"

#include "blockers/blocker_steps.h"
#include "blockers/jelly.h"
#include "blockers/weed.h"
#include "blockers/weed_gold.h"
#include "blockers/wood_block.h"
#include "board/board_register.h"
#include "board/field_assistant.h"
#include "engine/component_registry.h"
#include "engine/scene.h"
#include "services/audio_content.h"

using engine::ComponentType;

void RegisterUnderlaysAndWeed() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterBoardCore();
  InstallBlockerSteps();
  // FieldAssistant reaches gold through this pointer, so it must be set before any match can
  // spread gold.
  FieldAssistant::spreadGold = &WeedGold::Spread;
  RegisterAudioContent();

  ComponentType::Register<Jelly>("Jelly").Field("crushEffect", &Jelly::crushEffect).FormerName("crush_effect");
  ComponentType::Register<WoodBlock>("WoodBlock")
      .Field("level", &WoodBlock::level)
      .Field("sprites", &WoodBlock::sprites)
      .Field("crushEffect", &WoodBlock::crushEffect).FormerName("crush_effect");
  ComponentType::Register<Weed>("Weed").Field("crushEffect", &Weed::crushEffect).FormerName("crush_effect");
  ComponentType::Register<WeedGold>("WeedGold");

  // The board's jelly, weed and gold go with its scene.
  engine::Scene::OnUnload([] {
    Jelly::all().clear();
    Weed::all().clear();
    WeedGold::all().clear();
    // WeedGold::Start fills main only while it is empty, so the reset lets the next scene's first
    // gold take it.
    WeedGold::main() = nullptr;
  });
}
