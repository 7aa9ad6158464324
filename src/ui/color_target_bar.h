#pragma once
// The per-colour counters of a colour level: collected / total for each colour, the total
// being what remained when the bar first showed, and each colour's item hidden once done.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui_graphic.h"

class ModeMask;

class ColorTargetBar : public engine::Component {
 public:
  static constexpr int colorCount = 6;

  std::vector<engine::Ref<engine::Object>> items;  // one per colour id
  std::vector<engine::Ref<engine::Text>> counters;
  engine::Ref<ModeMask> modeMask;  // on the same object, if any
  int32_t z = 0;                   // the colour being refreshed
  bool active = true;
  bool hasTotal = false;
  std::array<int32_t, colorCount> total{};

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Object* Item(int color) const;
  engine::Text* Counter(int color) const;
};
