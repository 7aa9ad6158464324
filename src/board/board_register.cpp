/*
 * Registers the board's component types, their authored fields and the names of the Side values,
 * once per process. The runtime's own registration runs first, and a scene unload handler then
 * empties the shared cell state. Other registration code can call this freely, since repeated
 * calls return at once.
 */
#include "board/board_register.h"

#include "board/block_interface.h"
#include "board/cell.h"
#include "board/cell_gravity.h"
#include "board/cell_teleport.h"
#include "board/chip.h"
#include "board/chip_holder.h"
#include "board/field_assistant.h"
#include "board/score_bubble.h"
#include "engine/component_registry.h"
#include "engine/engine_setup.h"
#include "engine/scene.h"

using engine::ComponentType;

void RegisterBoardCore() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a nested call returns instead of registering everything twice.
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

  ComponentType::Register<Cell>("Cell").Field("gravity", &Cell::gravity).Field("sugarDropCell", &Cell::sugarDropCell).FormerName("sugarDropSlot");

  // Keeps Slot as a former name of Cell beside the current one; the similar calls below do the
  // same for their types.
  ComponentType::AddFormerName<Cell>("Slot");
  ComponentType::Register<ChipHolder>("ChipHolder");
  ComponentType::AddFormerName<ChipHolder>("SlotForChip");
  ComponentType::Register<CellGravity>("CellGravity").Field("gravityDirection", &CellGravity::gravityDirection);
  ComponentType::AddFormerName<CellGravity>("SlotGravity");
  ComponentType::Register<CellTeleport>("CellTeleport")
      .Field("targetID", &CellTeleport::targetID)
      .Field("delay", &CellTeleport::delay);
  ComponentType::AddFormerName<CellTeleport>("SlotTeleport");
  // Just these five fields are registered. Other chip state, such as the chipType that weed and
  // jelly read, is not among them.
  ComponentType::Register<Chip>("Chip")
      .Field("id", &Chip::id)
      .Field("powerId", &Chip::powerId)
      .Field("destroyable", &Chip::destroyable)
      .Field("canMove", &Chip::canMove).FormerName("can_move")
      .Field("acceleration", &Chip::acceleration);
  // BlockInterface has pure virtual methods, so no object of exactly this type can exist; the
  // entry stands for the base of the concrete blockers.
  ComponentType::Register<BlockInterface>("BlockInterface");
  ComponentType::Register<FieldAssistant>("FieldAssistant").Field("cellOffset", &FieldAssistant::cellOffset).FormerName("slotoffset");
  ComponentType::Register<ScoreBubble>("ScoreBubble").Field("text", &ScoreBubble::text);

  // The cells of a scene go with it.
  engine::Scene::OnUnload([] {
    // Registration happens once, but this runs at scene unloads, so the next scene does not start
    // with the last one's cells or folder.
    Cell::all().Clear();
    Cell::folder() = nullptr;
  });
}
