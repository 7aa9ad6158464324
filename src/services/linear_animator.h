#pragma once
// A procedural wobble (turn, stretch, drift) in real time, for badges and tiles that pulse
// without an authored clip. Each channel swings about the pose the object had when created.
#include "engine/component.h"
#include "engine/math.h"

class LinearAnimator : public engine::Component {
 public:
  bool rotZ = false;
  float rotZampl = 0, rotZfreq = 0, rotZoffset = 1, rotZphase = 0, rotZvelocity = 0;
  bool sizeX = false;
  float sizeXampl = 0, sizeXfreq = 0, sizeXoffset = 1;
  bool sizeY = false;
  float sizeYampl = 0, sizeYfreq = 0, sizeYoffset = 1;
  bool posX = false;
  float posXampl = 0, posXfreq = 0, posXoffset = 1, posXvelocity = 0;
  bool posY = false;
  float posYampl = 0, posYfreq = 0, posYoffset = 1, posYvelocity = 0;
  engine::Vec3 z;  // scratch

  // Takes the current local pose as the centre of every swing.
  void Recalculate();

  void Awake() override { Recalculate(); }
  void Update() override;
};
