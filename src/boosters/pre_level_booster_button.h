#pragma once
// A pre-level booster toggle on the level's start panel. Equipped items wait in the bag and
// cost nothing until a board is built: then each becomes a booster object on the board that
// spends one item and places its pieces over the level.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui.h"
#include "engine/world.h"

class PreLevelBoosterButton : public engine::Component {
 public:
  // Item ids equipped for the next board, in the order they were equipped.
  static inline engine::PerWorld<std::vector<std::string>> bag;

  std::string boosterItemId;
  engine::Ref<engine::Object> selected;    // shown while equipped
  engine::Ref<engine::Object> unselected;  // shown while not
  engine::Ref<engine::Button> button;      // the button on this object when none is set

  bool equipped() const { return equipped_; }
  void SetEquipped(bool value);
  void OnClick();

  // The booster objects of the bag's items, under parent (the board's folder).
  static void Generate(engine::Object* parent);
  // The booster object template of an item; empty for an item that has none.
  static const char* TemplateOf(const std::string& itemId);

  void Awake() override;
  void OnEnable() override;

 private:
  void Show();
  bool equipped_ = false;
};
