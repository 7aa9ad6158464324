#pragma once
// The picture of the booster the store is presenting, picked by the booster's store name;
// hidden while the store presents none.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/resources.h"
#include "engine/ui.h"

class SelectedBoosterIcon : public engine::Component {
 public:
  engine::Ref<engine::Image> image;  // the image on this object when none is set
  std::vector<engine::SpriteRef> icons;
  std::vector<std::string> names;  // parallel to icons

  void Refresh();
  void OnEnable() override { Refresh(); }
};
