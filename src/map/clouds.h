#pragma once
// Clouds drifting across the map screen: the generator keeps a few alive, each crosses the
// band between the generator's limits (interface units) at its own speed and then goes.
#include <vector>

#include "engine/component.h"
#include "engine/resources.h"

class CloudGenerator : public engine::Component {
 public:
  std::vector<engine::TemplateRef> smallCloud;  // two of each are used
  std::vector<engine::TemplateRef> largeCloud;
  int rateCloud = 2;   // clouds at a time
  int countCloud = 0;  // clouds alive
  float left = -500, right = 500;

  void FixedUpdate() override;
};

class CloudMove : public engine::Component {
 public:
  float speed = 0;
  bool moveLeft = false;
  bool isSmall = false;  // carried
  CloudGenerator* cloudGenerator = nullptr;

  void Start() override;
  void FixedUpdate() override;
};
