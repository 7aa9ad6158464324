#pragma once
// The board builder and piece factory of the level in play, and the one place that
// forwards damage to jelly, wood and blockers by cell position.
#include <memory>

#include "board/field.h"
#include "engine/component.h"

class FieldAssistant : public engine::Component {
 public:
  static inline FieldAssistant* main = nullptr;

  float slotoffset = 0.7f;  // world units between neighbouring cell centres
  std::unique_ptr<Field> field;

  // The size of main's board, 0 when there is none.
  static int width();
  static int height();
  // main's board, or null.
  static Field* CurrentField() { return main ? main->field.get() : nullptr; }
  // The live mirrors of what each cell owns; positions off main's board are ignored.
  static void MirrorChip(int x, int y, int id);
  static void MirrorPower(int x, int y, int powerId);

  // Damage by position: messages to the underlay objects named after the cell, hits on the
  // blocker of the cell (and, with radius, on those of its four straight neighbours that
  // accept a hit from next door, and on stone chips there).
  static void JellyCrush(int x, int y);
  static void WoodCrush(int x, int y);
  static void BlockCrush(int x, int y, bool radius, bool force);

  void Awake() override;
  void OnDestroy() override;
};
