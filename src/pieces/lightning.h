#pragma once
// The lightning bolt the colour bomb, the rainbow heart and the colour-bomb mixes draw: a
// jagged line from an object (followed as it moves) to a fixed point, re-jittered twenty
// times a second, fading out on request or once its start object has gone.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/line.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"

class Lightning : public engine::Component {
 public:
  engine::Ref<engine::Object> start;
  engine::Vec2 end;
  int bend = 2;  // points between the two ends
  std::vector<engine::Vec2> bendPoint;
  engine::Color color;
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  engine::Ref<engine::LineRenderer> line;
  float distance = 0;
  double lastTime = -100;
  float frequency = 20;  // re-rolls per second
  bool destroying = false;

  // A bolt from the catalogue's "Lightning" template; null when there is none.
  static Lightning* CreateLightning(int bend, engine::Object* start, engine::Vec2 end, engine::Color color);
  void Remove();
  engine::Routine FadeOut();

  void Start() override;
  void Update() override;

 private:
  void StartFadeOut();
};
