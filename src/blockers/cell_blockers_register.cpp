/*
 * Registers the cell blockers and what they depend on, once per process.
 */
#include "blockers/cell_blockers_register.h"

#include "blockers/block.h"
#include "blockers/blocker_steps.h"
#include "blockers/branch.h"
#include "blockers/chest.h"
#include "board/board_register.h"
#include "engine/component_registry.h"
#include "pieces/pieces_register.h"
#include "services/audio_content.h"

using engine::ComponentType;

void RegisterCellBlockers() {
  static bool done = false;
  if (done) return;
  // Set before the calls below, so a nested call from one of them would return at once instead of
  // registering twice.
  done = true;
  RegisterBoardCore();
  InstallBlockerSteps();
  RegisterPieces();        // the stone a block leaves behind
  RegisterAudioContent();  // the crush effects clean up after themselves
  // The names given as text are the keys that authored content uses, so renaming a member must
  // leave them alone.
  ComponentType::Register<Block>("Block")
      .Field("level", &Block::level)
      .Field("sprites", &Block::sprites)
      .Field("crushEffect", &Block::crushEffect).FormerName("crush_effect");
  ComponentType::Register<Branch>("Branch");
  ComponentType::Register<Chest>("Chest")
      .Field("level", &Chest::level)
      .Field("sprites", &Chest::sprites)
      .Field("chipSprites", &Chest::chipSprites)
      .Field("chipId", &Chest::chipId);
}
