#pragma once
// The board's answer to what happens on it: a pop of light and sparks in the chip's colour
// for every clear, beams along a line bomb's lines, a shockwave round an area bomb, bolts'
// flash round a colour bomb, and a little shake of the picture for the big blasts. Looks
// only: it hears BoardEvents and touches nothing that plays, and while frames are not drawn
// (headless) it makes nothing at all. The hint's chips get a halo that lights up with each
// bounce and fades, so the hint is seen from across the room.
#include <vector>

#include "board/board_events.h"
#include "engine/component.h"
#include "engine/particles.h"
#include "engine/ref.h"
#include "engine/tween_sprites.h"

class BoardEffects : public engine::Component {
 public:
  engine::Ref<engine::ParticleEmitter> sparks;  // bits flung out, tinted per burst
  engine::Ref<engine::TweenSprites> glows;      // flashes, rings and beams
  int sparksPerClear = 5;

  void Awake() override;
  void Update() override;

  // What a blast of this kind and reach shakes the picture by, in world units; 0 for none.
  static float ShakeOf(const Blast& blast);

 private:
  void Clear(engine::Vec2 at, int colour);
  void Explode(const Blast& blast);
  void Beam(engine::Vec2 at, engine::Vec2 direction, engine::Color colour, float width);
  void Flash(engine::Vec2 at, engine::Color colour, float from, float to, float life);
  // The hint's halo round a chip, `age` seconds into it.
  void Halo(engine::Vec2 at, engine::Color colour, float size, float age);
  void Ring(engine::Vec2 at, engine::Color colour, float to, float life);
  // World units from `at` to the board's last cell centre along `direction`, plus half a cell.
  float ToEdge(engine::Vec2 at, engine::Vec2 direction) const;
  // The hinted chips: a halo shows round each once a cycle of their flashing clip.
  std::vector<engine::Ref<Chip>> hinted_;
  float hintPhase_ = 0;  // seconds into the clip's cycle, last frame
};
