/*
 * Tells the component registry which board, chip and session types exist and which of their fields
 * authored data may set. RegisterBoardCore runs the engine's own registration, then names the Side
 * values, the components and the two records SessionAssistant uses, and last hooks scene unload to
 * empty the cell registry. RegisterCellBlockers and RegisterUnderlaysAndWeed both call it before
 * their own types, so it may be entered several times but works once.
 */
#include "board/board_register.h"

#include "blockers/block_interface.h"
#include "board/chip.h"
#include "board/field_assistant.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "board/slot_gravity.h"
#include "board/slot_teleport.h"
#include "engine/component_registry.h"
#include "engine/engine_setup.h"
#include "engine/scene.h"
#include "session/animation_assistant.h"
#include "session/session_assistant.h"
#include "ui/score_bubble.h"

using engine::ComponentType;

void RegisterBoardCore() {
  static bool done = false;
  if (done) return;
  // Set before the work, so a call that comes back here from a nested registration returns at
  // once. A second pass would also add the unload handler again.
  done = true;
  engine::RegisterRuntime();

  engine::RegisterEnum<Side>({{"Null", Side::Null},
                              {"Top", Side::Top},
                              {"Bottom", Side::Bottom},
                              {"Right", Side::Right},
                              {"Left", Side::Left},
                              {"TopRight", Side::TopRight},
                              {"TopLeft", Side::TopLeft},
                              {"BottomRight", Side::BottomRight},
                              {"BottomLeft", Side::BottomLeft}});

  // Only these two are authored. Links such as block and weedGold are set at run time, for example
  // by Weed::Grow and WeedGold::Create.
  ComponentType::Register<Slot>("Slot").Field("gravity", &Slot::gravity).Field("sugarDropSlot", &Slot::sugarDropSlot);
  ComponentType::Register<SlotForChip>("SlotForChip");
  ComponentType::Register<SlotGravity>("SlotGravity").Field("gravityDirection", &SlotGravity::gravityDirection);
  ComponentType::Register<SlotTeleport>("SlotTeleport")
      .Field("targetID", &SlotTeleport::targetID)
      .Field("delay", &SlotTeleport::delay);
  // Motion state such as velocity and move is left out, as Chip::Awake sets it.
  ComponentType::Register<Chip>("Chip")
      .Field("id", &Chip::id)
      .Field("powerId", &Chip::powerId)
      .Field("destroyable", &Chip::destroyable)
      .Field("can_move", &Chip::can_move)
      .Field("acceleration", &Chip::acceleration);
  // Abstract, so no object has exactly this type; concrete blockers are registered by
  // RegisterCellBlockers and RegisterUnderlaysAndWeed.
  ComponentType::Register<BlockInterface>("BlockInterface");
  ComponentType::Register<FieldAssistant>("FieldAssistant").Field("slotoffset", &FieldAssistant::slotoffset);
  ComponentType::Register<AnimationAssistant>("AnimationAssistant").Field("swapDuration", &AnimationAssistant::swapDuration);

  // Combinations and PowerUps are plain records, not components; they come before
  // SessionAssistant, whose combinations and powerups fields list them.
  engine::RegisterRecord<SessionAssistant::Combinations>()
      .Field("priority", &SessionAssistant::Combinations::priority)
      .Field("powerup", &SessionAssistant::Combinations::powerup)
      .Field("horizontal", &SessionAssistant::Combinations::horizontal)
      .Field("vertical", &SessionAssistant::Combinations::vertical)
      .Field("square", &SessionAssistant::Combinations::square)
      .Field("minCount", &SessionAssistant::Combinations::minCount)
      .Field("tag", &SessionAssistant::Combinations::tag);
  engine::RegisterRecord<SessionAssistant::PowerUps>()
      .Field("name", &SessionAssistant::PowerUps::name)
      .Field("contentName", &SessionAssistant::PowerUps::contentName)
      .Field("color", &SessionAssistant::PowerUps::color)
      .Field("levelEditorID", &SessionAssistant::PowerUps::levelEditorID)
      .Field("levelEditorName", &SessionAssistant::PowerUps::levelEditorName);
  ComponentType::Register<SessionAssistant>("SessionAssistant")
      .Field("squareCombination", &SessionAssistant::squareCombination)
      .Field("combinations", &SessionAssistant::combinations)
      .Field("powerups", &SessionAssistant::powerups);

  ComponentType::Register<ScoreBubble>("ScoreBubble").Field("text", &ScoreBubble::text);

  // The cells of a scene go with it.
  engine::Scene::OnUnload([] {
    // Slot::all and Slot::folder are static and would otherwise carry the old scene's cells into
    // the next one.
    Slot::all.Clear();
    Slot::folder = nullptr;
  });
}
